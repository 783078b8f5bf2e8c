// The XML entry calls end to end against the stand-in: the input document
// sent encrypted (and converted into the server's code set for create and
// set, never for service), an input document that cannot be encrypted
// refused with nothing sent, the other texts sent unchanged, the returned
// document relabelled with the client's code set, the queue of an open
// bulk-entry transaction, the get call's long wait, and protocol 12.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "api_session.h"
#include "base/qz_messages.h"
#include "calls/xml_calls.h"
#include "qzapi_calls.h"
#include "runtime/codeset.h"
#include "runtime/os_wrappers.h"
#include "calls/bulk_queue.h"
#include "session/session_core.h"
#include "standin_xml.h"

namespace {

using standintest::ApiSession;

class XmlCalls : public ApiSession {
 protected:
  // Hands over the fixture's own serving_, so a test may still change outputDoc after this call
  // and the next reply carries the new value.
  void Serve() { standin::ServeXmlCalls(server(), serving_); }
  // Undoes the key override here rather than in the test body, so that it is lifted even when an
  // ASSERT leaves the test early; otherwise the short key would carry over into later tests.
  void TearDown() override {
    qz::calls::SetXmlKeyTextForTest(nullptr);
    ApiSession::TearDown();
  }
  SessionControlBlock *Session() { return GetSessionControlBlockPtr(control(), nullptr); }
  standin::XmlServing serving_;
};

// Plain ASCII, so its bytes are the same in ISO-8859-1 and UTF-8 and a code set conversion between
// them cannot disturb the comparisons with clearInput.
constexpr const char *kDoc = "<?xml version=\"1.0\"?><Entry><Name>Jo</Name></Entry>";

TEST_F(XmlCalls, InputDocumentTravelsEncryptedOtherTextsAsTheyAre) {
  StartAndOpen();
  Serve();
  serving_.outputDoc = "<Entry id=\"7\"/>";
  char *out = nullptr;
  ASSERT_EQ(QZXMLCreateEntry(control(), "in-map", kDoc, "out-map", nullptr, &out, status()), 0) << FirstMessage();
  EXPECT_EQ(serving_.texts["inputMapping"], "in-map");
  EXPECT_EQ(serving_.texts["outputMapping"], "out-map");
  EXPECT_EQ(serving_.texts["optionDoc"], "") << "a null text goes as an empty string";
  /* Cipher text may hold any two letters by chance: look for the whole
   * element instead. */
  EXPECT_EQ(serving_.texts["inputDoc"].find("<Name>Jo</Name>"), std::string::npos);
  EXPECT_EQ(serving_.clearInput, kDoc);
  ASSERT_NE(out, nullptr);
  EXPECT_STREQ(out, "<Entry id=\"7\"/>") << "no declaration: unchanged";
  // The returned document belongs to the caller and comes from malloc, so it is freed before the
  // next call overwrites the pointer.
  std::free(out);

  ASSERT_EQ(QZXMLServiceEntry(control(), "q-map", "<q/>", "in-map", kDoc, "o-map", "<opt/>", &out, status()), 0);
  EXPECT_EQ(serving_.procedure, 153u);
  EXPECT_EQ(serving_.texts["inputMapping"], "in-map");
  EXPECT_EQ(serving_.texts["queryDoc"], "<q/>");
  EXPECT_EQ(serving_.clearInput, kDoc);
  std::free(out);

  ASSERT_EQ(QZXMLDeleteEntry(control(), "q-map", "<q/>", "in-map", kDoc, nullptr, status()), 0);
  EXPECT_EQ(serving_.texts["inputDoc"], kDoc) << "the delete call sends its input document unchanged";

  serving_.outputDoc.clear();
  // A non-null marker that is never dereferenced: only a call that really writes null to the
  // output can pass the check below.
  out = reinterpret_cast<char *>(1);
  ASSERT_EQ(QZXMLGetEntry(control(), "q-map", "<q/>", "o-map", nullptr, &out, status()), 0);
  EXPECT_EQ(out, nullptr) << "a reply without a document leaves the output null";
  /* The get call waits for the long time-out, the others for the normal. */
  ASSERT_FALSE(TraceOf(121).empty());
  // The trace has not been cleared since the session opened, so the create call at the top of the
  // test is still there; both emptiness checks guard the [0] that follows.
  ASSERT_FALSE(TraceOf(119).empty());
  EXPECT_EQ(TraceOf(121)[0].timeout, Session()->longTimeout);
  EXPECT_EQ(TraceOf(119)[0].timeout, Session()->normalTimeout);
}

TEST_F(XmlCalls, ADocumentThatCannotBeEncryptedIsNotSent) {
  StartAndOpen();
  Serve();
  qz::calls::SetXmlKeyTextForTest("short"); /* too short a key: the encryption fails */
  // Drops the requests made while opening, so what the last loop examines comes from the three
  // calls alone.
  server().ClearTrace();
  char *out = nullptr;
  // Runs create, set and service in turn, which match procedures 119, 120 and 153 checked at the
  // end.
  for (int call = 0; call < 3; ++call) {
    int rc = call == 0   ? QZXMLCreateEntry(control(), "m", kDoc, nullptr, nullptr, &out, status())
             : call == 1 ? QZXMLSetEntry(control(), "q", "<q/>", "m", kDoc, nullptr, nullptr, &out, status())
                         : QZXMLServiceEntry(control(), "q", "<q/>", "m", kDoc, nullptr, nullptr, &out, status());
    EXPECT_EQ(rc, 2) << call;
    EXPECT_EQ(FirstMessage(), QZ_MSG_XML_NOT_ENCRYPTED) << call;
    EXPECT_EQ(out, nullptr);
    // Without this the next round could read the message left by the previous call.
    ClearStatus();
  }
  for (uint32_t proc : {119u, 120u, 153u}) EXPECT_TRUE(TraceOf(proc).empty()) << proc;
}

TEST_F(XmlCalls, SetConvertsIntoTheServersCodeSetServiceDoesNot) {
  Start();
  // Set between Start and Open so that the value is already in place when the session opens.
  server().SetServerInfo(55, std::string("en_US.UTF-8")); /* the server's code set */
  Open();
  Serve();
  std::strcpy(control()->localeInfo.charSet, "ISO-8859-1"); /* the client's code set */
  const std::string doc = "<Entry><Name>Jos\xe9</Name></Entry>"; /* e acute in Latin-1 */
  // A separate buffer: doc.c_str() is handed to the call itself, so a conversion done in place
  // would make the two differ.
  const std::string copy = doc;
  char *out = nullptr;
  ASSERT_EQ(QZXMLSetEntry(control(), "q", "<q/>", "m", doc.c_str(), nullptr, nullptr, &out, status()), 0);
  EXPECT_EQ(Session()->serverCodeSet, QZ_CS_UTF8);
  // The two sets must differ, or the conversion checked next would prove nothing.
  EXPECT_NE(Session()->clientCodeSet, QZ_CS_UTF8);
  // The single byte e9 becomes the pair c3 a9, so the converted document is one byte longer than
  // the caller's.
  EXPECT_EQ(serving_.clearInput, "<Entry><Name>Jos\xc3\xa9</Name></Entry>");
  EXPECT_EQ(doc, copy) << "the caller's document is unchanged";
  ASSERT_EQ(QZXMLServiceEntry(control(), "q", "<q/>", "m", doc.c_str(), nullptr, nullptr, &out, status()), 0);
  EXPECT_EQ(serving_.clearInput, doc) << "the service call does not convert";
}

TEST_F(XmlCalls, ReturnedDeclarationNamesTheClientsCodeSet) {
  StartAndOpen();
  Serve();
  serving_.outputDoc = "<?xml version=\"1.0\" encoding=\"x-server-set\"?><Entry/>";
  char *out = nullptr;
  ASSERT_EQ(QZXMLGetEntry(control(), "q", "<q/>", "o", nullptr, &out, status()), 0);
  ASSERT_NE(out, nullptr);
  char *expected = nullptr;
  // The expected text comes from the same helper with the session's code set, so no set name is
  // fixed here; the search for x-server-set below checks separately that the old name is gone.
  SetEncodingForXMLDoc(serving_.outputDoc.c_str(), static_cast<int>(Session()->clientCodeSet), &expected);
  ASSERT_NE(expected, nullptr);
  EXPECT_STREQ(out, expected);
  EXPECT_EQ(std::string(out).find("x-server-set"), std::string::npos);
  std::free(expected);
  std::free(out);
}

TEST_F(XmlCalls, AnOpenBulkTransactionQueuesCreateSetAndDelete) {
  StartAndOpen();
  Serve();
  serving_.outputDoc = "<Entry/>";
  ASSERT_EQ(QZBeginBulkEntryTransaction(control(), status()), 0);
  // Cleared after the transaction begins, so that only requests from the three queued calls could
  // show up.
  server().ClearTrace();
  char *out = nullptr;
  EXPECT_EQ(QZXMLCreateEntry(control(), "m", kDoc, nullptr, nullptr, &out, status()), 0);
  EXPECT_EQ(QZXMLSetEntry(control(), "q", "<q/>", "m", kDoc, nullptr, nullptr, &out, status()), 0);
  EXPECT_EQ(QZXMLDeleteEntry(control(), "q", "<q/>", nullptr, nullptr, nullptr, status()), 0);
  // Queued calls succeed without a reply, so no document comes back although outputDoc is set.
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(Session()->bulkEntryCount, 3);
  ASSERT_NE(Session()->bulkEntryOps, nullptr);
  const BulkEntryOperation *op = Session()->bulkEntryOps;
  std::vector<uint32_t> kinds;
  for (; op != nullptr; op = op->next) kinds.push_back(op->arg.entryCallType);
  // The list keeps the order of the calls: create is 5, set 6 and delete 7.
  EXPECT_EQ(kinds, (std::vector<uint32_t>{5, 6, 7}));
  for (uint32_t proc : {119u, 120u, 122u}) EXPECT_TRUE(TraceOf(proc).empty()) << "nothing was sent: " << proc;
  // Ends the transaction only after the queue has been examined.
  ASSERT_EQ(QZEndBulkEntryTransaction(control(), 2, nullptr, status()), 0);
}

TEST_F(XmlCalls, AtProtocol12) {
  StartAndOpen(12);
  Serve();
  char *out = nullptr;
  ASSERT_EQ(QZXMLCreateEntry(control(), "m", kDoc, nullptr, nullptr, &out, status()), 0);
  EXPECT_EQ(serving_.clearInput, kDoc);
  // at(0) throws on an empty trace, so a request that was never sent fails the test here.
  EXPECT_EQ(TraceOf(119).at(0).version, 12u);
}

}  // namespace
