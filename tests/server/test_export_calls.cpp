// Export, import, un-import and server files end to end against the
// stand-in: payloads gathered over several replies and checked against
// their announced length, the export text converted and tagged with the
// client's code set, import texts converted from the code set they name,
// compressed and cut into pieces of the response size minus 500.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "api_session.h"
#include "base/qz_messages.h"
#include "qzapi_calls.h"
#include "qzapi_crypto.h"
#include "qzapi_status.h"
#include "standin_export.h"

namespace {

constexpr uint32_t kExport = 34, kImport = 35, kExportFile = 45, kUnImport = 124;

std::string Str(const char *s) { return s != nullptr ? s : "<null>"; }

std::string ContentsOf(FILE *f) {
  std::string out;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) != 0) out.append(buf, n);
  return out;
}

/* Items to export: a form with two selected views, and a filter. */
class Items {
 public:
  Items() {
    views_[0][0] = '\0';
    std::strcpy(views_[0], "Default");
    std::strcpy(views_[1], "Wide");
    std::memset(items_, 0, sizeof items_);
    items_[0].type = 1;
    std::strcpy(items_[0].name, "Ticket");
    items_[0].selectedElements = {2, views_};
    items_[1].type = 5;
    std::strcpy(items_[1].name, "Ticket Route");
    list_ = {2, items_};
  }
  QZStructItemList *List() { return &list_; }

 private:
  QZNameType views_[2];
  QZStructItemStruct items_[2];
  QZStructItemList list_;
};

class ExportCalls : public standintest::ApiSession {
 protected:
  /* A session whose server names `serverCodeSet` and whose client uses
   * `clientCodeSet`. */
  void Begin(uint32_t version = 14, const char *serverCodeSet = "UTF-8", const char *clientCodeSet = "UTF-8") {
    Start(version);
    server().SetServerInfo(55, std::string(serverCodeSet));
    Open();
    std::strcpy(control()->localeInfo.charSet, clientCodeSet);
    standin::ServeExportCalls(server(), serving_);
  }
  void SetResponseSize(QZLong32 size) {
    QZValueStruct v = {};
    v.dataType = QZ_DATA_TYPE_INTEGER;
    v.u.intVal = size;
    ClearStatus();
    ASSERT_EQ(QZSetSessionVariable(control(), QZ_SESS_RESPONSE_SIZE, &v, status()), 0);
  }
  int Export(char **text) {
    ClearStatus();
    return QZExport(control(), items_.List(), nullptr, 0, nullptr, text, status());
  }
  std::string ExportText(int expectRc = 0) {
    char *text = nullptr;
    EXPECT_EQ(Export(&text), expectRc);
    std::string out = Str(text);
    std::free(text);
    return out;
  }
  int Import(const std::string &text) {
    ClearStatus();
    return QZImport(control(), nullptr, text.c_str(), 1, status());
  }
  bool HasMessage(QZLong32 number) {
    for (QZULong32 i = 0; i < status()->numItems; ++i)
      if (status()->statusList[i].messageNum == number) return true;
    return false;
  }
  std::vector<uint32_t> PieceLengths() {
    std::vector<uint32_t> out;
    for (const auto &p : serving_.pieces) out.push_back(p.length);
    return out;
  }

  Items items_;
  standin::ExportServing serving_;
};

TEST_F(ExportCalls, ExportGathersChunksAndTagsTheClientCodeSet) {
  Begin();
  std::string text;
  for (int i = 0; i < 300; ++i) text += "field " + std::to_string(i * 7919 % 1000) + " of the form\n";
  serving_.text = text;
  serving_.chunk = 97; /* the header and the payload split anywhere */
  EXPECT_EQ(ExportText(), "char-set: UTF-8\n" + text);
  EXPECT_GT(TraceOf(kExport).size(), 2u);
  EXPECT_EQ(serving_.requestIds.front(), 0);
  for (size_t i = 1; i < serving_.requestIds.size(); ++i) EXPECT_EQ(serving_.requestIds[i], 500);
  EXPECT_EQ(serving_.maxResponses.front(), 500000u);
  /* The request as sent: items with their selected views, an absent tag
   * and lock as "" and type 0. */
  EXPECT_EQ(serving_.items, (std::vector<std::string>{"1 Ticket Default,Wide", "5 Ticket Route"}));
  EXPECT_EQ(serving_.displayTag, "");
  EXPECT_EQ(serving_.lockType, 0);
  EXPECT_EQ(serving_.lockKey, "");
  EXPECT_EQ(items_.List()->structItemList[0].selectedElements.numItems, 2u) << "the caller's list is unchanged";
}

TEST_F(ExportCalls, ExportPayloadForms) {
  Begin();
  struct Case {
    const char *what;
    std::string text;
    bool compress;
    std::string expected;
  } cases[] = {
      {"uncompressed text", "plain export\n", false, "char-set: UTF-8\nplain export\n"},
      {"XML keeps its declaration, no tag", "  <?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", true,
       "  <?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"},
  };
  for (const Case &c : cases) {
    serving_.text = c.text;
    serving_.compress = c.compress;
    EXPECT_EQ(ExportText(), c.expected) << c.what;
  }
}

TEST_F(ExportCalls, ExportIsConvertedToTheClientCodeSet) {
  Begin(14, "windows-1252", "UTF-8");
  serving_.text = "caf\xe9 form\n";
  EXPECT_EQ(ExportText(), "char-set: UTF-8\ncaf\xc3\xa9 form\n");
  serving_.text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>caf\xe9</a>";
  std::string xml = ExportText();
  EXPECT_EQ(xml.find("windows-1252"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<a>caf\xc3\xa9</a>"), std::string::npos) << xml;
  EXPECT_EQ(xml.rfind("<?xml", 0), 0u) << xml;
}

TEST_F(ExportCalls, DamagedOrMisannouncedPayloadsAreReported) {
  Begin();
  auto be = [](uint32_t v) {
    return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                       static_cast<char>(v)};
  };
  struct Case {
    const char *what;
    std::string payload;
    QZLong32 message;
  } cases[] = {
      {"damaged compressed block", be(1) + be(10) + "0123456789", 160},
      {"length near 2^32, few bytes sent", be(0) + be(0xFFFFFFFFu) + "short", 9009},
      {"more bytes than announced", be(0) + be(3) + "0123456789", 9009},
      {"header cut short", std::string("\0\0\0", 3), 9009},
  };
  serving_.useRawPayload = true;
  for (const Case &c : cases) {
    serving_.rawPayload = c.payload;
    char *text = reinterpret_cast<char *>(1);
    EXPECT_EQ(Export(&text), 2) << c.what;
    EXPECT_EQ(text, nullptr) << c.what;
    EXPECT_EQ(FirstMessage(), c.message) << c.what;
  }
  /* Exchanges that all carry empty chunks: success, no text. */
  serving_.rawPayload.clear();
  char *text = reinterpret_cast<char *>(1);
  EXPECT_EQ(Export(&text), 0);
  EXPECT_EQ(text, nullptr);
}

TEST_F(ExportCalls, ServerErrorInTheFirstExchange) {
  Begin();
  serving_.text = std::string(3000, 'x');
  serving_.compress = false;
  serving_.chunk = 1000;
  serving_.errorInReply = 1;
  /* The export takes no data from that exchange: what follows is not a
   * payload and nothing is delivered. */
  char *text = reinterpret_cast<char *>(1);
  EXPECT_EQ(Export(&text), 2);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(FirstMessage(), 9930);
  /* The file call keeps the first chunk and writes the export. */
  FILE *f = std::tmpfile();
  ClearStatus();
  EXPECT_EQ(QZExportToFile(control(), items_.List(), "tag", 2, nullptr, f, status()), 2);
  EXPECT_EQ(FirstMessage(), 9930);
  EXPECT_EQ(ContentsOf(f), "char-set: UTF-8\n" + serving_.text);
  std::fclose(f);
}

TEST_F(ExportCalls, AnEmptyLastChunkStillDeliversThePayload) {
  Begin();
  serving_.text = "the export\n";
  serving_.emptyLastReply = true;
  EXPECT_EQ(ExportText(), "char-set: UTF-8\nthe export\n");
  FILE *f = std::tmpfile();
  QZWorkflowLockStruct lock = {2, "key-1"};
  ClearStatus();
  ASSERT_EQ(QZExportToFile(control(), items_.List(), "Shown", 3, &lock, f, status()), 0);
  EXPECT_EQ(ContentsOf(f), "char-set: UTF-8\nthe export\n");
  std::fclose(f);
  EXPECT_EQ(serving_.displayTag, "Shown");
  EXPECT_EQ(serving_.vuiType, 3u);
  EXPECT_EQ(serving_.lockType, 2);
  EXPECT_EQ(serving_.lockKey, "key-1");
}

TEST_F(ExportCalls, ExportRefusalsSendNothing) {
  Begin();
  QZStructItemList empty = {0, nullptr};
  char *text = nullptr;
  ClearStatus();
  EXPECT_EQ(QZExport(control(), items_.List(), nullptr, 0, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 155);
  ClearStatus();
  EXPECT_EQ(QZExport(control(), &empty, nullptr, 0, nullptr, &text, status()), 2);
  EXPECT_EQ(FirstMessage(), 132);
  ClearStatus();
  EXPECT_EQ(QZExportToFile(control(), items_.List(), nullptr, 0, nullptr, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 295);
  EXPECT_TRUE(TraceOf(kExport).empty());
}

TEST_F(ExportCalls, AMillionByteImportGoesInThreePieces) {
  Begin();
  SetResponseSize(500000);
  /* Bytes that hardly compress, as many as make the compressed buffer
   * exactly 1,000,000 bytes. */
  std::mt19937 random(7);
  std::string pool(1000000, 'x');
  for (char &c : pool) c = static_cast<char>(1 + random() % 255);
  std::string text;
  size_t n = 999000;
  for (int step = 0; step < 8 && text.empty(); ++step) {
    unsigned char *block = nullptr;
    QZULong32 length = 0;
    ASSERT_EQ(QZCompressMemToMem(0, reinterpret_cast<const unsigned char *>(pool.data()),
                                 static_cast<QZULong32>(n), &block, &length), 0);
    std::free(block);
    if (length == 1000000) text = pool.substr(0, n);
    n = n + 1000000 - length; // the overhead hardly changes with the length
  }
  ASSERT_FALSE(text.empty()) << "no text compresses to 1,000,000 bytes";
  ASSERT_EQ(Import(text), 0);
  EXPECT_EQ(PieceLengths(), (std::vector<uint32_t>{499500, 499500, 1000}));
  ASSERT_EQ(serving_.pieces.size(), 3u);
  EXPECT_EQ(serving_.pieces[0].done, 0u);
  EXPECT_EQ(serving_.pieces[1].done, 0u);
  EXPECT_EQ(serving_.pieces[2].done, 1u);
  EXPECT_TRUE(serving_.lastWasCompressed);
  EXPECT_EQ(serving_.lastImport, text);
  EXPECT_EQ(serving_.importOption, 1u);
}

TEST_F(ExportCalls, ImportTextIsConvertedFromTheCodeSetItNames) {
  Begin(14, "UTF-8", "UTF-8");
  /* A comment, an empty line, then the header: Shift_JIS text. */
  const std::string sjis = "# saved\n\nchar-set: Shift_JIS\n\x93\xfa\x96\x7b\n";
  ASSERT_EQ(Import(sjis), 0);
  EXPECT_TRUE(serving_.lastWasCompressed);
  EXPECT_EQ(serving_.lastImport, "# saved\n\nchar-set: Shift_JIS\n\xe6\x97\xa5\xe6\x9c\xac\n");
}

TEST_F(ExportCalls, ImportToAServerOfAnotherCodeSet) {
  Begin(14, "windows-1252", "UTF-8");
  /* No header: the client's code set. */
  ASSERT_EQ(Import("caf\xc3\xa9\n"), 0);
  EXPECT_EQ(serving_.lastImport, "caf\xe9\n");
  /* An XML declaration names the text's code set and then the server's. */
  ASSERT_EQ(Import("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>caf\xc3\xa9</a>"), 0);
  EXPECT_EQ(serving_.lastImport.find("UTF-8"), std::string::npos) << serving_.lastImport;
  EXPECT_NE(serving_.lastImport.find("<a>caf\xe9</a>"), std::string::npos) << serving_.lastImport;
  /* Bytes that are no text of the named code set: 156, nothing sent; the
   * un-import checks its conversion too. */
  serving_.pieces.clear();
  EXPECT_EQ(Import("bad \xff\xfe bytes"), 2);
  EXPECT_EQ(FirstMessage(), 156);
  ClearStatus();
  EXPECT_EQ(QZUnImport(control(), nullptr, "bad \xff\xfe bytes", 0, status()), 2);
  EXPECT_EQ(FirstMessage(), 156);
  EXPECT_TRUE(serving_.pieces.empty());
}

TEST_F(ExportCalls, ImportRefusals) {
  Begin();
  QZStructItemStruct item = {};
  item.type = 2;
  std::strcpy(item.name, "x");
  QZStructItemList bad = {1, &item};
  ClearStatus();
  EXPECT_EQ(QZImport(control(), &bad, "text", 0, status()), 2);
  EXPECT_EQ(status()->numItems, 2u);
  EXPECT_TRUE(HasMessage(133));
  EXPECT_TRUE(HasMessage(134));
  EXPECT_EQ(Import(""), 2);
  EXPECT_EQ(FirstMessage(), 156);
  ClearStatus();
  EXPECT_EQ(QZImport(control(), nullptr, nullptr, 0, status()), 2);
  EXPECT_EQ(FirstMessage(), 156);
  FILE *empty = std::tmpfile();
  ClearStatus();
  EXPECT_EQ(QZImportFromFile(control(), nullptr, empty, 0, status()), 2);
  EXPECT_EQ(FirstMessage(), 295);
  std::fclose(empty);
  EXPECT_EQ(QZImport(control(), nullptr, "text", 0, nullptr), 4);
  EXPECT_TRUE(TraceOf(kImport).empty());
}

TEST_F(ExportCalls, ImportFromFileAndUnImport) {
  Begin();
  FILE *f = std::tmpfile();
  std::fputs("char-set: UTF-8\nfrom a file\n", f);
  ClearStatus();
  ASSERT_EQ(QZImportFromFile(control(), items_.List(), f, 0, status()), 0);
  EXPECT_EQ(serving_.lastImport, "char-set: UTF-8\nfrom a file\n");
  std::fclose(f);
  ClearStatus();
  ASSERT_EQ(QZUnImport(control(), nullptr, "undo these\n", 1, status()), 0);
  EXPECT_EQ(serving_.lastUnImport, "undo these\n");
  EXPECT_EQ(TraceOf(kUnImport).size(), 1u);
}

TEST_F(ExportCalls, ServerFileInChunks) {
  Begin();
  serving_.files["menus/colours"] = "red\ngreen\nblue\n";
  serving_.chunk = 4;
  char *text = nullptr;
  ClearStatus();
  ASSERT_EQ(XQZExportFile(control(), "menus/colours", &text, status()), 0);
  EXPECT_EQ(Str(text), "red\ngreen\nblue\n");
  std::free(text);
  EXPECT_EQ(TraceOf(kExportFile).size(), 4u);
  ClearStatus();
  EXPECT_EQ(XQZExportFile(control(), "nothing", &text, status()), 2);
  EXPECT_EQ(FirstMessage(), 9931);
  EXPECT_EQ(text, nullptr);
  ClearStatus();
  EXPECT_EQ(XQZExportFile(control(), "menus/colours", nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 155);
}

TEST_F(ExportCalls, QueryMenuExpansion) {
  Begin();
  serving_.menuItems = {{"Open", "1"}, {"Closed", "2"}};
  QZCharMenuQueryStruct query = {};
  std::strcpy(query.schema, "Ticket");
  std::strcpy(query.server, "127.0.0.1");
  query.labelField[0] = 536870913;
  query.valueField = 8;
  QZCharMenuList items = {};
  ClearStatus();
  ASSERT_EQ(XQZExpandQueryMenu(control(), &query, &items, status()), 0);
  ASSERT_EQ(items.numItems, 2u);
  EXPECT_STREQ(items.charMenuList[0].menuLabel, "Ticket:Open");
  EXPECT_STREQ(Str(items.charMenuList[1].u.menuValue).c_str(), "2");
  EXPECT_EQ(serving_.queryValueField, 8u);
  FreeQZCharMenuList(&items, QZ_FALSE);

  /* A server error leaves the list empty. */
  server().AddFault({55, standin::FaultKind::Error, 9932, 1});
  ClearStatus();
  EXPECT_EQ(XQZExpandQueryMenu(control(), &query, &items, status()), 2);
  EXPECT_TRUE(HasMessage(9932));
  EXPECT_EQ(items.numItems, 0u);
  FreeQZCharMenuList(&items, QZ_FALSE);
  const size_t sent = TraceOf(55).size();

  /* Refused before anything is sent. */
  ClearStatus();
  EXPECT_EQ(XQZExpandQueryMenu(control(), nullptr, &items, status()), 2);
  EXPECT_EQ(FirstMessage(), 112);
  ClearStatus();
  EXPECT_EQ(XQZExpandQueryMenu(control(), &query, nullptr, status()), 2);
  EXPECT_EQ(FirstMessage(), 105);
  QZCharMenuQueryStruct noSchema = query;
  noSchema.schema[0] = '\0';
  ClearStatus();
  EXPECT_EQ(XQZExpandQueryMenu(control(), &noSchema, &items, status()), 2);
  EXPECT_EQ(TraceOf(55).size(), sent);
}

TEST_F(ExportCalls, ExportAndImportAtVersion12) {
  Begin(12);
  SetResponseSize(4096);
  serving_.text = std::string(10000, 'v');
  serving_.compress = false;
  EXPECT_EQ(ExportText(), "char-set: UTF-8\n" + serving_.text);
  ASSERT_EQ(Import("char-set: UTF-8\nimported at 12\n"), 0);
  EXPECT_EQ(serving_.lastImport, "char-set: UTF-8\nimported at 12\n");
  for (const auto &t : TraceOf(kImport)) EXPECT_EQ(t.version, 12u);
  serving_.files["f"] = "file at 12";
  char *text = nullptr;
  ClearStatus();
  ASSERT_EQ(XQZExportFile(control(), "f", &text, status()), 0);
  EXPECT_EQ(Str(text), "file at 12");
  std::free(text);
  serving_.menuItems = {{"One", "1"}};
  QZCharMenuQueryStruct query = {};
  std::strcpy(query.schema, "Ticket");
  std::strcpy(query.server, "127.0.0.1");
  query.labelField[0] = 8;
  query.valueField = 1;
  QZCharMenuList items = {};
  ClearStatus();
  ASSERT_EQ(XQZExpandQueryMenu(control(), &query, &items, status()), 0) << FirstMessage();
  EXPECT_EQ(items.numItems, 1u);
  FreeQZCharMenuList(&items, QZ_FALSE);
  ClearStatus();
  EXPECT_EQ(QZUnImport(control(), nullptr, "undo at 12", 0, status()), 0);
  EXPECT_EQ(serving_.lastUnImport, "undo at 12");
}

}  // namespace
