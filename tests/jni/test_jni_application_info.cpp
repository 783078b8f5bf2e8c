/*
 * The deciphering handler QZGetApplicationRequestedInfo against the
 * loopback stand-in server: only the application-service account, as an
 * administrator, gets clear texts (import texts of every form, its
 * passwords in the 30- and 120-character forms); a text that does not
 * decipher fails the call; anyone else gets an empty result.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "crypto/crypto_settings.h"
#include "crypto/password_protect.h"
#include "eval_cases.h"
#include "natives/import_text.h"
#include "natives/qualifier_natives.h"
#include "server/standin.h"

namespace {

using namespace qzjni;

constexpr char kService[] = "Tavrin Application Service";

class ApplicationInfo : public qzjni_test::EvalTest {
 protected:
  static void SetUpTestSuite() {
    server_ = new standin::StandIn;
    ASSERT_TRUE(server_->Start());
    setenv("QZTCPPORT", std::to_string(server_->Port()).c_str(), 1);
  }
  static void TearDownTestSuite() {
    unsetenv("QZTCPPORT");
    server_->Stop();
    delete server_;
    server_ = nullptr;
  }
  /* A proxy with a session on the stand-in. */
  jobject SessionProxy() {
    jobject proxy = NewProxy();
    jclass cls = env->FindClass("com/vexo/qzsys/api/Proxy");
    env->CallLongMethod(proxy, env->GetMethodID(cls, "QZInitialization", "()J"));
    EXPECT_EQ(TakeException(), "");
    return proxy;
  }
  void EndSession(jobject proxy, jobject user) {
    jclass cls = env->FindClass("com/vexo/qzsys/api/Proxy");
    env->CallLongMethod(proxy, env->GetMethodID(cls, "QZTermination", "(Lcom/vexo/qzsys/api/QZServerUser;)J"), user);
    TakeException();
  }
  jobject Account(const char *name) {
    jobject user = User(name);
    SetText(user, "m_server", "127.0.0.1");
    return user;
  }
  std::string Ask(jobject proxy, jobject user, int kind, const std::string &data) {
    return ShowResult(APIQZGetApplicationRequestedInfo(proxy, Args("QZGetApplicationRequestedInfo", user, {Int(kind), Str(data.c_str())})));
  }
  static std::string Quoted(const std::string &text) { return "\"" + text + "\""; }
  static std::string Import(int form, const char *clear) {
    char *encoded = nullptr;
    EXPECT_EQ(EncryptStringForImport(qz::crypto::GetImportSeed(), form, clear, &encoded), 0);
    std::string out = encoded;
    std::free(encoded);
    return out;
  }

  static standin::StandIn *server_;
};

standin::StandIn *ApplicationInfo::server_ = nullptr;

TEST_F(ApplicationInfo, OnlyTheServiceAccountAsAdministratorGetsClearTexts) {
  jobject proxy = SessionProxy();
  std::string import = Import(1, "secret");
  /* Anyone else, also for import texts: an empty result. */
  EXPECT_EQ(Ask(proxy, Account("Demo"), 'e', import), "{0,{},ctx,101," + Quoted(import) + ",\"\"}");
  /* The account, not an administrator: checked, and an empty result. */
  jobject service = Account(kService);
  EXPECT_EQ(Ask(proxy, service, 'e', import), "{0,{},ctx,101," + Quoted(import) + ",\"\"}");

  server_->SetAdministrator(kService);
  for (int form = 0; form <= 2; ++form) {
    std::string text = Import(form, "secret");
    if (form == 0) continue; /* raw scrambled bytes do not travel as a Java text */
    EXPECT_EQ(Ask(proxy, service, 'e', text), "{0,{},ctx,101," + Quoted(text) + ",\"secret\"}") << form;
  }
  /* The 30-character form under the service seed: bytes that are no
   * UTF-8 text travel as a byte[]. */
  char scrambled[kPasswordMax + 1] = "pw";
  EncryptPassword(qz::crypto::GetServicePasswordSeed(), scrambled);
  jbyteArray bytes = env->NewByteArray(kPasswordMax);
  env->SetByteArrayRegion(bytes, 0, kPasswordMax, reinterpret_cast<const jbyte *>(scrambled));
  jobject result = APIQZGetApplicationRequestedInfo(proxy, Args("QZGetApplicationRequestedInfo", service, {Int('p'), bytes}));
  ASSERT_EQ(Length(result), 6) << ShowResult(result);
  EXPECT_EQ(AsInt(At(result, 0)), 0);
  EXPECT_EQ(AsStr(At(result, 5)), "pw");
  /* The 120-character form under the service key. */
  QZBufStruct key = {0, nullptr};
  ASSERT_EQ(qz::crypto::BuildCryptoKey(CryptoKeyId::kServicePasswordKey, &key), 0);
  char protectedText[kProtectedMax + 1] = {};
  ASSERT_EQ(EncryptCharPasswordEx("pw", &key, protectedText), 0);
  qz::crypto::FreeCryptoKey(&key);
  ASSERT_EQ(std::strlen(protectedText), static_cast<size_t>(kProtectedMax));
  EXPECT_EQ(Ask(proxy, service, 'p', protectedText), "{0,{},ctx,112," + Quoted(protectedText) + ",\"pw\"}");
  /* Other lengths: nothing to decipher. */
  EXPECT_EQ(Ask(proxy, service, 'p', "short"), "{0,{},ctx,112,\"short\",\"\"}");
  EndSession(proxy, service);
}

/* A text that does not decipher after a successful user check fails the
 * call with the deciphering's number, instead of returning the garbage. */
TEST_F(ApplicationInfo, DecipheringFailuresFailTheCall) {
  server_->SetAdministrator(kService);
  jobject proxy = SessionProxy();
  jobject service = Account(kService);
  EXPECT_EQ(Ask(proxy, service, 'e', "29\\0\\v1\\abc"), "{2,{{2,402,\"\",null}}}");
  std::string tampered(kProtectedMax, 'A');
  std::string result = Ask(proxy, service, 'p', tampered);
  EXPECT_EQ(result.substr(0, 7), "{2,{{2,") << result;
  EXPECT_NE(result, "{2,{{2,0,\"\",null}}}");
  EndSession(proxy, service);
}

/* Without a session the user check fails: the call fails, nothing is
 * deciphered. */
TEST_F(ApplicationInfo, FailedUserCheckFailsTheCall) {
  EXPECT_EQ(Ask(NewProxy(), User(kService), 'e', Import(1, "secret")), "{2,{{2,0,\"\",null}}}");
}

}  // namespace
