/*
 * Compressed blocks and the serialized entry lists they carry: a block
 * expanded (QZDecompressMemToMem), and the serialized text of the search
 * with fields and of the multi-form search decoded, plain and after
 * expansion, with and without code-set conversion. Input: a selector byte,
 * then the block or text.
 */
#include <cstdlib>
#include <vector>

#include "calls/serialized_list.h"
#include "fuzz_support.h"
#include "qzapi.h"
#include "qzapi_crypto.h"
#include "runtime/runtime_context.h"



using qz::calls::ExpandSerializedEntryList;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0];
  const uint8_t *body = data + 1;
  const size_t length = size - 1;
  RuntimeSessionContext session{};
  session.clientCodeSet = (mode & 8) != 0 ? 1 : QZ_CS_UTF8;
  session.serverCodeSet = QZ_CS_UTF8;
  session.lengthCodeSet = -1;
  const RuntimeSessionContext *codeSets = (mode & 4) != 0 ? &session : nullptr;
  switch (mode & 3) {
    case 0: {
      unsigned char *out = nullptr;
      QZULong32 outLength = 0;
      QZDecompressMemToMem(body, static_cast<QZULong32>(length), &out, &outLength);
      std::free(out);
      break;
    }
    case 1: {
      QZEntryListFieldValueList list{};
      QZULong32 matches = 0;
      ExpandSerializedEntryList(codeSets, body, static_cast<QZULong32>(length), &list, &matches);
      FreeQZEntryListFieldValueList(&list, QZ_FALSE);
      break;
    }
    case 2: {
      std::vector<char> text(body, body + length);
      text.push_back('\0');
      QZEntryListFieldValueList list{};
      QZULong32 matches = 0;
      BuildEntryListFromSerializedData(codeSets, text.data(), length, &list, &matches);
      FreeQZEntryListFieldValueList(&list, QZ_FALSE);
      break;
    }
    default: {
      std::vector<char> text(body, body + length);
      text.push_back('\0');
      QZMultiSchemaFieldValueListList rows{};
      QZULong32 matches = 0;
      BuildEntryListMultiSchemaFromSerializedData(codeSets, text.data(), length, &rows, &matches);
      FreeQZMultiSchemaFieldValueListList(&rows, QZ_FALSE);
      break;
    }
  }
  return 0;
}
