/*
 * Speed of the qualification language and the text form: parsing a
 * 10,000-term qualification beside reading the same tree from its text
 * form, building the text of trees up to 10 MB (which must grow linearly),
 * and reading field-value lists.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "qzapi.h"
#include "qzapi_qualparse.h"
#include "qzapi_textform.h"

namespace {

// Times parsing, reading and building of qualifications and field-value lists on inputs generated
// in memory. QualificationText feeds both qualification readers: one parses it in the timed loop,
// the other turns it into text form beforehand and times only the reading back. Fields supplies
// the labels and ids those texts refer to. The builder benchmark skips parsing and makes its tree
// directly with Balanced. Each iteration frees what it produced, so the cost of freeing is part of
// the measured time.
UIFieldStructList *Fields() {
  // The lambda runs once, on the first call; the list then lives until the process ends, and both
  // qualification parsers borrow it through their context.
  static UIFieldStructList *list = [] {
    auto *l = static_cast<UIFieldStructList *>(calloc(1, sizeof(UIFieldStructList)));
    l->numItems = 8;
    l->fieldList = static_cast<UIFieldStruct *>(calloc(8, sizeof(UIFieldStruct)));
    for (QZULong32 i = 0; i < 8; ++i) {
      l->fieldList[i].fieldId = 536870913 + i;
      l->fieldList[i].dataType = QZ_DATA_TYPE_INTEGER;
      // Labels run from "Field 0" to "Field 7" and must match the names QualificationText writes
      // with i % 8, or its terms would name fields that are not in the list.
      std::snprintf(l->fieldList[i].label, sizeof l->fieldList[i].label, "Field %u", static_cast<unsigned>(i));
    }
    return l;
  }();
  return list;
}

/* 'Field i' op number, joined by AND and OR, with some arithmetic. */
std::string QualificationText(int terms) {
  static const char *const ops[] = {" = ", " != ", " < ", " >= "};
  std::string text;
  // Term 0 gives 'Field 0' = 0 * 2 + 1, term 1 adds AND 'Field 1' != 1, and term 5 adds OR 'Field
  // 5' != 5. Arithmetic appears in every third term and OR before every fifth.
  for (int i = 0; i < terms; ++i) {
    if (i > 0) text += (i % 5 == 0) ? " OR " : " AND ";
    text += "'Field " + std::to_string(i % 8) + "'" + ops[i % 4];
    text += (i % 3 == 0) ? std::to_string(i) + " * 2 + 1" : std::to_string(i);
  }
  return text;
}

void BM_ParseQualification(benchmark::State &state) {
  std::string text = QualificationText(static_cast<int>(state.range(0)));
  QualParseContext context{};
  context.fieldList = Fields();
  // Stays outside the loop so that its cost is not counted as parsing.
  LoadParseInfo(nullptr);
  for (auto _ : state) {
    QZQualifierStruct q;
    int position = 0, errorCode = 0;
    int rc = QZLoadConstructedQueryQualifier(nullptr, &context, text.c_str(), &q, &position, &errorCode);
    if (rc != 0) state.SkipWithError("parse failed");
    // q lives on the stack, hence QZ_FALSE; the calloc'd root in BM_BuildQualifierStructText is
    // freed with QZ_TRUE.
    FreeQZQualifierStruct(&q, QZ_FALSE);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ParseQualification)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LoadQualifierStruct(benchmark::State &state) {
  std::string source = QualificationText(static_cast<int>(state.range(0)));
  QualParseContext context{};
  context.fieldList = Fields();
  QZQualifierStruct q;
  int position = 0, errorCode = 0;
  QZLoadConstructedQueryQualifier(nullptr, &context, source.c_str(), &q, &position, &errorCode);
  char *text = nullptr;
  BuildQualifierStructText(&q, &text);
  // Only the text is needed from here on; the parsed tree was just the way to obtain it.
  FreeQZQualifierStruct(&q, QZ_FALSE);
  size_t length = std::strlen(text);
  for (auto _ : state) {
    // The reader takes the cursor's address, so each pass starts with a new one and text keeps the
    // start of the buffer for the free below.
    const char *cursor = text;
    QZQualifierStruct back;
    if (LoadQualifierStruct(&cursor, &back) != 0) state.SkipWithError("read failed");
    FreeQZQualifierStruct(&back, QZ_FALSE);
  }
  free(text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(length));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LoadQualifierStruct)->Arg(10000)->Unit(benchmark::kMillisecond);

/* A balanced tree of `leaves` relational operations on text values. */
QZQualifierStruct *Balanced(int leaves, int *counter) {
  // Splits the leaves in halves until one is left: 5 leaves become an OR over 2 and 3, and the 3
  // an OR over 1 and 2. The count must be at least 1, because 0 halves to 0 and would never reach
  // the leaf case.
  auto *q = static_cast<QZQualifierStruct *>(calloc(1, sizeof(QZQualifierStruct)));
  if (leaves == 1) {
    q->operation = QZ_COND_OP_REL_OP;
    q->u.relOp = static_cast<QZRelOpStruct *>(calloc(1, sizeof(QZRelOpStruct)));
    q->u.relOp->operation = QZ_REL_OP_LIKE;
    q->u.relOp->operandLeft.tag = QZ_FVA_FIELD;
    q->u.relOp->operandLeft.u.fieldId = 536870913;
    q->u.relOp->operandRight.tag = QZ_FVA_VALUE;
    q->u.relOp->operandRight.u.value.dataType = QZ_DATA_TYPE_CHAR;
    // The string is copied because the temporary dies with this statement, while the tree keeps
    // the pointer until it is freed. The counter numbers the values from left to right, starting
    // with "%value 0%".
    q->u.relOp->operandRight.u.value.u.charVal = strdup(("%value " + std::to_string((*counter)++) + "%").c_str());
    return q;
  }
  q->operation = (leaves % 2 == 0) ? QZ_COND_OP_AND : QZ_COND_OP_OR;
  q->u.andQual.operandLeft = Balanced(leaves / 2, counter);
  q->u.andQual.operandRight = Balanced(leaves - leaves / 2, counter);
  return q;
}

void BM_BuildQualifierStructText(benchmark::State &state) {
  /* About 36 bytes of text per leaf. */
  int leaves = static_cast<int>(state.range(0) / 36);
  // For the smallest size, 1048576 / 36 gives 29127 leaves.
  int counter = 0;
  QZQualifierStruct *q = Balanced(leaves, &counter);
  size_t length = 0;
  for (auto _ : state) {
    char *text = nullptr;
    if (BuildQualifierStructText(q, &text) != 0) state.SkipWithError("build failed");
    length = text == nullptr ? 0 : std::strlen(text);
    free(text);
  }
  FreeQZQualifierStruct(q, QZ_TRUE);
  state.counters["text_bytes"] = static_cast<double>(length);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(length));
  // The fit uses the length really produced, since the 36 bytes per leaf behind the requested size
  // are only an estimate.
  state.SetComplexityN(static_cast<int64_t>(length));
}
// The sizes run at 1, 2, 4, 8 and 10 MiB, because the upper limit is added to the powers of two.
BENCHMARK(BM_BuildQualifierStructText)
    ->RangeMultiplier(2)
    ->Range(1 << 20, 10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_LoadFieldValueList(benchmark::State &state) {
  /* Pairs of text, integer, real and currency values. */
  std::string text;
  int pairs = static_cast<int>(state.range(0));
  // The list opens with its pair count, which must equal the number of pairs appended below.
  text = std::to_string(pairs) + "\\";
  for (int i = 0; i < pairs; ++i) {
    std::string id = std::to_string(536870913 + i % 100) + "\\";
    switch (i % 4) {
      case 0: {
        std::string value = "Some text value number " + std::to_string(i);
        // Text carries its own length: pair 0 becomes 536870913\4\24\Some text value number 0\,
        // with 24 taken from the value so that it stays right as the number grows.
        text += id + "4\\" + std::to_string(value.size()) + "\\" + value + "\\";
        break;
      }
      case 1: text += id + "2\\" + std::to_string(i) + "\\"; break;
      case 2: text += id + "3\\" + std::to_string(i) + ".25\\"; break;
      // The 5 and the 3 are the lengths of 10.50 and USD, and 18 counts the characters from the 5
      // through the second 0 and its backslash. Changing the amount or the code means changing
      // these counts too.
      default: text += id + "12\\18\\5\\10.50\\3\\USD\\0\\0\\\\"; break;
    }
  }
  for (auto _ : state) {
    const char *cursor = text.c_str();
    QZFieldValueList list;
    if (LoadFieldValueList(&cursor, &list) != 0) state.SkipWithError("read failed");
    FreeQZFieldValueList(&list, QZ_FALSE);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadFieldValueList)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
