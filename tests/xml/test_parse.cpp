/*
 * Reading documents through a parser handle: the input kinds, the reader's
 * errors with their positions, unknown elements, nesting beyond the handler
 * stack, refused document types and external entities, the root handler's
 * object nodes and application blocks, and the names-only listing.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "core/handler_base.h"
#include "core/net_fetch.h"
#include "xml_test_util.h"

namespace {

using xmltest::FirstNumber;
using xmltest::FirstText;
using xmltest::Parser;
using xmltest::StatusText;

const char kTwoObjects[] =
    "<?xml version=\"1.0\"?>\n"
    "<root>\n"
    "  <application name=\"A\">\n"
    "    <form qzDocVersion=\"11\"><formName>F1</formName><compoundForm><regularForm/></compoundForm></form>\n"
    "    <filter><filterName>FL1</filterName></filter>\n"
    "  </application>\n"
    "  <menu><menuName>M1</menuName></menu>\n"
    "</root>\n";

std::string TempPath(const char *name) {
  const char *dir = std::getenv("TMPDIR");
  return std::string(dir != nullptr ? dir : "/tmp") + "/qzxml_" + std::to_string(getpid()) + "_" + name;
}

void WriteFile(const std::string &path, const std::string &text) {
  std::ofstream(path) << text;
}

TEST(XmlParse, TheThreeInputKindsGiveTheSameObjects) {
  std::string path = TempPath("kinds.xml");
  WriteFile(path, kTwoObjects);
  Parser parser;
  struct Case {
    QZULong32 kind;
    const char *text;
  } cases[] = {{QZXML_INPUT_TEXT, kTwoObjects},
               {QZXML_INPUT_FILE, path.c_str()},
               {QZXML_INPUT_SYSTEM_ID, path.c_str()}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_EQ(parser.Parse(c.kind, c.text), 0) << StatusText(parser.status);
    ASSERT_EQ(parser.parsed.numItems, 3u);
    EXPECT_EQ(parser.parsed.structItemList[0].type, QZXML_KIND_FORM);
    EXPECT_STREQ(parser.parsed.structItemList[0].name, "F1");
    EXPECT_STREQ(parser.parsed.structItemList[1].name, "FL1");
    EXPECT_STREQ(parser.parsed.structItemList[2].name, "M1");
    ASSERT_EQ(parser.applications.numItems, 3u);
    EXPECT_STREQ(parser.applications.nameList[0], "A");
    EXPECT_STREQ(parser.applications.nameList[1], "A");
    EXPECT_STREQ(parser.applications.nameList[2], "");
    EXPECT_EQ(parser.stream->record.schema.head.docVersion, 11u);
  }
  std::remove(path.c_str());
}

/* A loopback listener that must never see a connection. */
class Listener {
 public:
  Listener() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
    listen(fd, 4);
    socklen_t length = sizeof(address);
    getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~Listener() { close(fd); }
  bool SawConnection() const {
    pollfd ready = {fd, POLLIN, 0};
    return poll(&ready, 1, 0) != 0;
  }
  int fd;
  int port;
};

TEST(XmlParse, AFileNameIsALocalFileEvenWhenItLooksLikeAURL) {
  // "http://127.0.0.1:<port>/doc.xml" is also a relative path: folder
  // "http:", then "127.0.0.1:<port>". Such a file is read, nothing fetched.
  Listener listener;
  std::string folder = TempPath("cwd");
  std::string host = "127.0.0.1:" + std::to_string(listener.port);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(mkdir((folder + "/http:").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((folder + "/http:/" + host).c_str(), 0700), 0);
  WriteFile(folder + "/http:/" + host + "/doc.xml", kTwoObjects);
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  std::string name = "http://" + host + "/doc.xml";
  Parser parser;
  int rc = parser.Parse(QZXML_INPUT_FILE, name.c_str());
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(rc, 0) << StatusText(parser.status);
  EXPECT_EQ(parser.parsed.numItems, 3u);
  EXPECT_FALSE(listener.SawConnection());
  std::system(("rm -rf '" + folder + "'").c_str());
}

/* Serves each connection of `listener` in turn with `reply` after reading
 * the request, `count` connections in all. */
std::thread Serve(Listener &listener, std::string reply, int count) {
  return std::thread([&listener, reply, count] {
    for (int i = 0; i < count; ++i) {
      int peer = accept(listener.fd, nullptr, nullptr);
      if (peer < 0) return;
      char request[4096];
      (void)!read(peer, request, sizeof request);
      for (size_t at = 0; at < reply.size();) {
        ssize_t sent = send(peer, reply.data() + at, reply.size() - at, MSG_NOSIGNAL);
        if (sent <= 0) break;
        at += static_cast<size_t>(sent);
      }
      close(peer);
    }
  });
}

TEST(XmlParse, AFetchedDocumentIsBoundedInTimeAndSize) {
  const qz::xml::FetchLimits limits = {2, 1, 5, 1024};
  qz::xml::SetFetchLimitsForTest(&limits);
  Parser parser;
  {  // Accepted (by the kernel) and never answered: given up within the bound.
    Listener silent;
    std::string url = "http://127.0.0.1:" + std::to_string(silent.port) + "/doc.xml";
    EXPECT_EQ(parser.Parse(QZXML_INPUT_SYSTEM_ID, url.c_str()), 2);
    EXPECT_EQ(FirstNumber(parser.status), 8940);
    EXPECT_NE(FirstText(parser.status).find(url), std::string::npos) << FirstText(parser.status);
    EXPECT_EQ(parser.stream, nullptr);
  }
  {  // A document within the size is read; a larger one is refused.
    Listener server;
    std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/doc.xml";
    std::string small = kTwoObjects;
    std::string large = "<root>" + std::string(2000, ' ') + "</root>";
    std::thread first = Serve(server, "HTTP/1.0 200 OK\r\n\r\n" + small, 1);
    EXPECT_EQ(parser.Parse(QZXML_INPUT_SYSTEM_ID, url.c_str()), 0) << StatusText(parser.status);
    EXPECT_EQ(parser.parsed.numItems, 3u);
    first.join();
    std::thread second = Serve(server, "HTTP/1.0 200 OK\r\n\r\n" + large, 1);
    EXPECT_EQ(parser.Parse(QZXML_INPUT_SYSTEM_ID, url.c_str()), 2);
    EXPECT_EQ(FirstNumber(parser.status), 8940);
    EXPECT_NE(FirstText(parser.status).find("larger than 1024 bytes"), std::string::npos)
        << FirstText(parser.status);
    second.join();
  }
  qz::xml::SetFetchLimitsForTest(nullptr);
}

/* A server that sends without end, up to `cap` bytes of body; the bytes it
 * got out are counted. */
std::thread ServeEndlessly(Listener &listener, size_t cap, std::atomic<size_t> *sent) {
  return std::thread([&listener, cap, sent] {
    int peer = accept(listener.fd, nullptr, nullptr);
    if (peer < 0) return;
    char request[4096];
    (void)!read(peer, request, sizeof request);
    const std::string head = "HTTP/1.0 200 OK\r\n\r\n<root>";
    (void)!send(peer, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string chunk(64 * 1024, ' ');
    while (*sent < cap) {
      ssize_t n = send(peer, chunk.data(), chunk.size(), MSG_NOSIGNAL);
      if (n <= 0) break;  // the client gave up
      *sent += static_cast<size_t>(n);
    }
    close(peer);
  });
}

TEST(XmlParse, AnEndlessDocumentIsCutAtTheSettingOrItsDefault) {
  unsetenv("QZXMLFETCHSIZE");
  EXPECT_EQ(qz::xml::LargestFetchedDocument(), size_t{64} << 20);
  for (const char *bad : {"", "1023", "2147483648", "12x", "-5", "99999999999999999999999"}) {
    setenv("QZXMLFETCHSIZE", bad, 1);
    EXPECT_EQ(qz::xml::LargestFetchedDocument(), size_t{64} << 20) << bad;
  }
  setenv("QZXMLFETCHSIZE", "2147483647", 1);
  EXPECT_EQ(qz::xml::LargestFetchedDocument(), size_t{2147483647});

  // The server would send 96 MiB; the client stops near 1 MiB (what the
  // socket buffers hold beyond it aside), within the stall bound.
  setenv("QZXMLFETCHSIZE", "1048576", 1);
  Listener server;
  std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/doc.xml";
  std::atomic<size_t> sent{0};
  std::thread sender = ServeEndlessly(server, size_t{96} << 20, &sent);
  Parser parser;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(parser.Parse(QZXML_INPUT_SYSTEM_ID, url.c_str()), 2);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  EXPECT_EQ(FirstNumber(parser.status), 8940);
  EXPECT_NE(FirstText(parser.status).find("larger than 1048576 bytes"), std::string::npos)
      << FirstText(parser.status);
  sender.join();
  EXPECT_LT(sent.load(), size_t{16} << 20) << "the client read on past its bound";
  unsetenv("QZXMLFETCHSIZE");
}

TEST(XmlParse, UnknownInputKindsAndMissingFiles) {
  Parser parser;
  for (QZULong32 kind : {0u, 5u}) {
    EXPECT_EQ(parser.Parse(kind, kTwoObjects), 2);
    EXPECT_EQ(FirstNumber(parser.status), 8952);
    EXPECT_EQ(FirstText(parser.status), std::to_string(kind));
    EXPECT_EQ(parser.stream, nullptr);
  }
  std::string missing = TempPath("does-not-exist.xml");
  EXPECT_EQ(parser.Parse(QZXML_INPUT_FILE, missing.c_str()), 2);
  EXPECT_EQ(FirstNumber(parser.status), 295);
  EXPECT_EQ(FirstText(parser.status), missing);
}

TEST(XmlParse, AFifoNamedAsInputIsRefusedWithoutWaiting) {
  std::string path = TempPath("input.fifo");
  std::remove(path.c_str());
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  int held = open(path.c_str(), O_RDWR | O_NONBLOCK);  // a writer that never writes
  ASSERT_GE(held, 0);
  Parser parser;
  for (QZULong32 kind : {QZXML_INPUT_FILE, QZXML_INPUT_SYSTEM_ID}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(parser.Parse(kind, path.c_str()), 2);
    EXPECT_EQ(parser.stream, nullptr);
    EXPECT_EQ(FirstNumber(parser.status), 295);
    EXPECT_EQ(FirstText(parser.status), path);
  }
  close(held);
  std::remove(path.c_str());
}

TEST(XmlParse, ReaderErrorsCarryLineAndColumn) {
  Parser parser;
  // Line 3, column 7: the reader meets the mismatched end tag there.
  EXPECT_EQ(parser.ParseText("<root>\n<form>\n<formName></form>\n</root>"), 2);
  EXPECT_EQ(FirstNumber(parser.status), 8940);
  std::string text = FirstText(parser.status);
  EXPECT_NE(text.find(", line: 3, column: "), std::string::npos) << text;
  EXPECT_EQ(parser.stream, nullptr);
  // The handle serves the next parse afresh.
  EXPECT_EQ(parser.ParseText(kTwoObjects), 0) << StatusText(parser.status);
  EXPECT_EQ(parser.parsed.numItems, 3u);
}

TEST(XmlParse, ErrorPositionFormat) {
  Parser parser;
  EXPECT_EQ(parser.ParseText("<root>\n\n <a b=></a>\n</root>"), 2);
  EXPECT_EQ(FirstNumber(parser.status), 8940);
  EXPECT_NE(FirstText(parser.status).find(", line: 3, column: 7"), std::string::npos)
      << FirstText(parser.status);
}

TEST(XmlParse, UnknownElementIsRefusedWithItsName) {
  Parser parser;
  EXPECT_EQ(parser.ParseText("<root>\n  <bogusThing/>\n</root>"), 2);
  EXPECT_EQ(FirstNumber(parser.status), 8941);
  EXPECT_EQ(FirstText(parser.status).rfind("bogusThing, line: 2, column ", 0), 0u)
      << FirstText(parser.status);
  EXPECT_EQ(parser.ParseText("<root>text</root>"), 0) << StatusText(parser.status);
  EXPECT_EQ(parser.ParseText("<root><application oops=\"1\"/></root>"), 2);
  EXPECT_EQ(FirstNumber(parser.status), 8942);
  EXPECT_EQ(FirstText(parser.status).rfind("oops, line: 1", 0), 0u) << FirstText(parser.status);
}

/* A handler that pushes itself for every element it meets: nesting is
 * then bounded only by the handler stack. */
class NestingHandler : public QZXMLBaseHandler {
 public:
  using QZXMLBaseHandler::QZXMLBaseHandler;
  void CleanReferences() override {}
  void PreProcess(int) override { handlerStack->Push(this); }
  void PostProcess(int) override { handlerStack->Pop(); }
  void StartElement(int, const Attributes *) override {}
  void EndElement(int) override {}
  void Characters(char *, unsigned int) override {}
};

TEST(XmlParse, TheHandlerStackHoldsOneHundredAndTwentyEightHandlers) {
  QZXMLHandlerStack stack;
  stack.Init();
  const Locator *locator = nullptr;
  char *name = nullptr;
  QZStructItemList *requested = nullptr;
  char prolog[1024] = {};
  QZXMLHandlerInfo info(&stack, &requested, &locator, &name, prolog);
  NestingHandler handler(&info);
  for (int i = 0; i < QZXML_MAX_ELEMENT_RECUSION; ++i) stack.Push(&handler);
  EXPECT_EQ(stack.Depth(), 128);
  try {
    stack.Push(&handler);
    ADD_FAILURE() << "the 129th push was taken";
  } catch (QZXMLException &e) {
    EXPECT_EQ(e.GetErrorNumber(), 8941);
  }
  EXPECT_EQ(stack.Depth(), 128);
  for (int i = 0; i < QZXML_MAX_ELEMENT_RECUSION; ++i) stack.Pop();
  EXPECT_EQ(stack.GetStackTop(), nullptr);
  EXPECT_THROW(stack.Pop(), QZXMLException);
}

TEST(XmlParse, DocumentTypesAreRefusedBeforeAnyEntity) {
  std::string secret = TempPath("secret.txt");
  WriteFile(secret, "top secret");
  // A listener on the loopback that must never see a connection.
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  socklen_t length = sizeof(address);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length), 0);
  std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x.dtd";

  const std::string documents[] = {
      "<?xml version=\"1.0\"?>\n<!DOCTYPE root [<!ENTITY s SYSTEM \"file://" + secret +
          "\">]>\n<root><form><formName>&s;</formName></form></root>",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE root SYSTEM \"" + url + "\">\n<root/>",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE root [<!ENTITY s SYSTEM \"" + url +
          "\">]>\n<root>&s;</root>",
      // Billion laughs: refused at the declaration, before any expansion.
      "<?xml version=\"1.0\"?>\n<!DOCTYPE root [<!ENTITY a \"aaaaaaaaaa\">"
      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
      "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
      "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">"
      "<!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\"><!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">"
      "]>\n<root><form><formName>&i;</formName></form></root>",
  };
  Parser parser;
  for (const std::string &document : documents) {
    SCOPED_TRACE(document.substr(0, 60));
    EXPECT_EQ(parser.ParseText(document), 2);
    EXPECT_EQ(FirstNumber(parser.status), 8940);
    EXPECT_NE(FirstText(parser.status).find("document type declaration is not allowed, line: 2"),
              std::string::npos)
        << FirstText(parser.status);
    EXPECT_EQ(parser.stream, nullptr);
  }
  // By file too: the same refusal.
  std::string path = TempPath("doctype.xml");
  WriteFile(path, documents[0]);
  EXPECT_EQ(parser.Parse(QZXML_INPUT_FILE, path.c_str()), 2);
  EXPECT_EQ(FirstNumber(parser.status), 8940);
  pollfd ready = {listener, POLLIN, 0};
  EXPECT_EQ(poll(&ready, 1, 0), 0) << "the listener saw a connection";
  close(listener);
  std::remove(path.c_str());
  std::remove(secret.c_str());
}

/* The address space in use now, from /proc/self/status. */
size_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmSize:", 0) == 0) return std::stoul(line.substr(7)) * 1024;
  }
  return 0;
}

TEST(XmlParse, BillionLaughsIsRefusedUnderAMemoryCap) {
  std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE root [<!ENTITY a \"aaaaaaaaaa\">";
  char previous = 'a';
  for (char name = 'b'; name <= 'k'; ++name, ++previous) {
    laughs += std::string("<!ENTITY ") + name + " \"";
    for (int i = 0; i < 10; ++i) laughs += std::string("&") + previous + ";";
    laughs += "\">";
  }
  laughs += "]>\n<root><form><formName>&k;</formName></form></root>";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // At most 256 MiB more than now: an expansion of 10^11 bytes cannot fit.
    rlimit cap = {AddressSpaceInUse() + (256u << 20), RLIM_INFINITY};
    cap.rlim_max = cap.rlim_cur;
    int code = 3;
    if (setrlimit(RLIMIT_AS, &cap) == 0) {
      Parser parser;
      code = parser.ParseText(laughs) == 2 && FirstNumber(parser.status) == 8940 ? 0 : 1;
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died: " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(XmlParse, ControlCharactersComeBackFromPrivateUseCharacters) {
  Parser parser;
  ASSERT_EQ(parser.ParseText("<form><formName>A&#xF8E1;B&#xF8E9;</formName></form>"), 0)
      << StatusText(parser.status);
  EXPECT_STREQ(parser.stream->record.schema.head.name, "A\x02" "B\xef\xa3\xa9");
}

QZStructItemList Requested(std::initializer_list<std::pair<QZULong32, const char *>> items) {
  QZStructItemList list = {static_cast<QZULong32>(items.size()),
                           static_cast<QZStructItemStruct *>(calloc(items.size(), sizeof(QZStructItemStruct)))};
  QZULong32 i = 0;
  for (const auto &item : items) {
    list.structItemList[i].type = item.first;
    std::strcpy(list.structItemList[i++].name, item.second);
  }
  return list;
}

TEST(XmlParse, ObjectsNotRequestedLeaveNoNodeInsideRoot) {
  Parser parser;
  QZStructItemList requested = Requested(
      {{QZXML_KIND_FORM, "F1"}, {QZXML_KIND_FORM, "F4"}, {QZXML_KIND_FORM, "F5"}});
  ASSERT_EQ(parser.ParseText("<root><form><formName>F1</formName></form><form><formName>F2</formName></form>"
                             "<form><formName>F3</formName></form><form><formName>F4</formName></form>"
                             "<form><formName>F5</formName></form></root>",
                             &requested),
            0)
      << StatusText(parser.status);
  ASSERT_EQ(parser.parsed.numItems, 3u);
  EXPECT_STREQ(parser.parsed.structItemList[0].name, "F1");
  EXPECT_STREQ(parser.parsed.structItemList[1].name, "F4");
  EXPECT_STREQ(parser.parsed.structItemList[2].name, "F5");
  // A single object that was not requested keeps an unused node.
  ASSERT_EQ(parser.ParseText("<form><formName>F2</formName></form>", &requested), 0);
  ASSERT_EQ(parser.parsed.numItems, 1u);
  EXPECT_EQ(parser.parsed.structItemList[0].type, 0u);
  EXPECT_STREQ(parser.parsed.structItemList[0].name, "");
  // The application item asks for every object of its block.
  QZStructItemList byApplication = Requested({{QZXML_APPLICATION_ITEM, "A"}});
  ASSERT_EQ(parser.ParseText(kTwoObjects, &byApplication), 0);
  EXPECT_EQ(parser.parsed.numItems, 2u);
  FreeQZStructItemList(&requested, 0);
  FreeQZStructItemList(&byApplication, 0);
}

TEST(XmlParse, ListingNamesWithoutReadingObjects) {
  Parser parser;
  QZXMLInputDoc document = {QZXML_INPUT_TEXT, const_cast<char *>(kTwoObjects)};
  QZObjectInfoList objects = {0, nullptr};
  QZStatusList status = {0, nullptr};
  EXPECT_EQ(GetListXMLObjects(&parser.handle, &document, nullptr, nullptr), 4);
  ASSERT_EQ(GetListXMLObjects(&parser.handle, &document, &objects, &status), 0) << StatusText(status);
  ASSERT_EQ(objects.numItems, 3u);
  EXPECT_STREQ(objects.objectInfoList[1].name, "FL1");
  EXPECT_EQ(objects.objectInfoList[2].type, QZXML_KIND_MENU);
  FreeQZObjectInfoList(&objects, 0);
  document.docType = 7;
  EXPECT_EQ(GetListXMLObjects(&parser.handle, &document, &objects, &status), 2);
  EXPECT_EQ(FirstNumber(status), 8952);
  FreeQZStatusList(&status, 0);
}

TEST(XmlParse, OlderDocumentsAreMappedUpBeforeReading) {
  Parser parser;
  ASSERT_EQ(parser.ParseText("<root xmlns=\"urn:tavrin:schemas:qzs\"><form qzDocVersion=\"7\">"
                             "<formName>F</formName></form></root>"),
            0)
      << StatusText(parser.status);
  ASSERT_EQ(parser.parsed.numItems, 1u);
  // Beyond the first 1023 bytes the version is not seen: read as 11.
  std::string late = "<root>" + std::string(1100, ' ') + "<form qzDocVersion=\"7\"><formName>F</formName></form></root>";
  EXPECT_EQ(parser.ParseText(late), 0) << StatusText(parser.status);
}

// An older document nested far deeper than the readers go is refused as the
// readers refuse it, at the element past their depth and in the caller's
// own lines, before the stylesheets spend time on the rest.
TEST(XmlParse, DeepOlderDocumentsAreRefusedBeforeTheMapping) {
  Parser parser;
  for (const char *version : {"7", "10"}) {
    SCOPED_TRACE(version);
    std::string text = std::string("<root qzDocVersion=\"") + version + "\">\n";
    for (int i = 0; i < 20000; ++i) text += "<x>\n";
    for (int i = 0; i < 20000; ++i) text += "</x>";
    text += "</root>";
    EXPECT_EQ(parser.ParseText(text), 2);
    EXPECT_EQ(FirstNumber(parser.status), 8941);
    // The root is depth 1 on line 1: the first x past the bound is on the
    // line of its depth.
    std::string where = "x, line: " + std::to_string(QZXML_MAX_ELEMENT_DEPTH + 1) + ", column";
    EXPECT_EQ(FirstText(parser.status).rfind(where, 0), 0u) << FirstText(parser.status);
    EXPECT_EQ(parser.stream, nullptr);
  }
}

// The version attribute's name cut by the end of the first 1023 bytes, or
// with no value after it, is read without passing the end (ASan), and such
// a document reads as the current version.
TEST(XmlParse, AVersionNameCutByTheEndOfThePeekIsReadWithinIt) {
  Parser parser;
  const std::string head = "<root>" + std::string(1023 - 6 - 13, ' ') + "<";
  for (const std::string &text :
       {head + "qzDocVersion=\"7\"><formName>F</formName></form></root>",
        head + "form qzDocVersion=\"99999999999\"><formName>F</formName></form></root>"}) {
    EXPECT_LE(parser.ParseText(text), 2);
  }
  // Past the peek the version is the current one; the form reader refuses a
  // version past 32 bits rather than folding it.
  EXPECT_EQ(parser.ParseText("<root><form qzDocVersion=\"99999999999\"><formName>F</formName></form></root>"), 2);
  EXPECT_EQ(FirstNumber(parser.status), 8944);
  EXPECT_EQ(parser.ParseText("<root><form qzDocVersion=\"4294967295\"><formName>F</formName></form></root>"), 0)
      << StatusText(parser.status);
}

TEST(XmlParse, AnOlderDocumentTheMappingCannotTakeIsAnError) {
  Parser parser;
  // The processor never sees a document type declaration.
  EXPECT_EQ(parser.ParseText("<!DOCTYPE root [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                             "<root qzDocVersion=\"8\"><form><formName>&e;</formName></form></root>"),
            2);
  EXPECT_EQ(FirstNumber(parser.status), 8940);
  EXPECT_NE(FirstText(parser.status).find("document type declaration"), std::string::npos)
      << StatusText(parser.status);
  EXPECT_EQ(parser.stream, nullptr);
  // Text that is not well-formed fails in the mapping, not with a success.
  EXPECT_EQ(parser.ParseText("<root qzDocVersion=\"9\"><form></root>"), 2);
  EXPECT_EQ(FirstNumber(parser.status), 8940);
  // Its position is given as the reader gives it, in the caller's text.
  EXPECT_EQ(parser.ParseText("<root qzDocVersion=\"9\">\n<form>\n  <formName>F</form>\n</root>"), 2);
  EXPECT_EQ(FirstNumber(parser.status), 8940);
  std::string text = FirstText(parser.status);
  EXPECT_NE(text.find("formName', line: 3, column: 16"), std::string::npos) << text;
  EXPECT_EQ(text.find("(line"), std::string::npos) << text;
}

// The readers' errors in an older document name the caller's own line and
// column, as they do for the same text at the current version, though the
// stylesheets re-indent the text and add elements before the fault.
TEST(XmlParse, ReaderErrorsInOlderDocumentsGiveTheCallersPosition) {
  // Each case is the value a set-fields action on line 9 assigns.
  struct Case {
    const char *value;
    int number;
    const char *where;
  } cases[] = {
      {"<characterValue>C</characterValue><bogusThing/>", 8941, "bogusThing, line: 9, column "},
      {"<attachmentValue originalSize=\"1\" bad=\"2\"/>", 8942, "bad, line: 9, column "},
      {"<integerValue>12x</integerValue>", 8944, "line: 9, column "},
  };
  // Version 7 holds a set-fields action as a bare list; the mapping wraps it.
  auto setFields = [](int version, const std::string &value) {
    std::string list = "<setFieldList><setField><fieldID>8</fieldID><fieldValue><value>" + value +
                       "</value></fieldValue></setField></setFieldList>";
    return version > 7 ? "<setFields>" + list + "</setFields>" : list;
  };
  auto document = [&](int version, const char *value) {
    return "<root xmlns=\"urn:tavrin:schemas:qzs\">\n"
           "  <!-- a comment -->\n"
           "  <filter qzDocVersion=\"" + std::to_string(version) + "\">\n"
           "    <filterName>FL</filterName>\n"
           "    <ifActions>\n"
           "      <action>" + setFields(version, "<characterValue>C</characterValue>") +
           "</action>\n"
           "    </ifActions>\n"
           "    <elseActions>\n"
           "      <action>" + setFields(version, value) + "</action>\n"
           "    </elseActions>\n"
           "  </filter>\n"
           "</root>\n";
  };
  Parser parser;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_EQ(parser.ParseText(document(11, c.value)), 2);
    ASSERT_EQ(FirstNumber(parser.status), c.number);
    const std::string current = FirstText(parser.status);
    ASSERT_EQ(current.rfind(c.where, 0), 0u) << current;
    // Version 7's line 9 lacks the wrapper's start tag before the fault.
    size_t at = current.rfind(' ') + 1;
    const std::string seven =
        current.substr(0, at) +
        std::to_string(std::stoi(current.substr(at)) - int(std::strlen("<setFields>")));
    for (int version : {7, 8, 9, 10}) {
      SCOPED_TRACE(version);
      EXPECT_EQ(parser.ParseText(document(version, c.value)), 2);
      EXPECT_EQ(FirstNumber(parser.status), c.number);
      EXPECT_EQ(FirstText(parser.status), version == 7 ? seven : current);
      EXPECT_EQ(parser.stream, nullptr);
    }
  }
  // Without the faults every version reads the same objects.
  for (int version : {7, 8, 9, 10, 11}) {
    EXPECT_EQ(parser.ParseText(document(version, "<integerValue>12</integerValue>")), 0)
        << version << StatusText(parser.status);
    EXPECT_EQ(parser.parsed.numItems, 1u);
  }
}

TEST(XmlParse, DomExceptionTexts) {
  EXPECT_STREQ(GetDOMExceptionErrorText(1), "Index size error");
  EXPECT_STREQ(GetDOMExceptionErrorText(15), "Invalid access error");
  EXPECT_STREQ(GetDOMExceptionErrorText(0), "");
  EXPECT_STREQ(GetDOMExceptionErrorText(16), "");
}

}  // namespace
