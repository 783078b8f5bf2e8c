/*
 * The key exchange's decision under an external encryption provider that
 * supports neither of the server's algorithms: under policy 0 the
 * connection goes clear with warnings (9006 for the public-key algorithm;
 * the provider's last error, or 9007 when it cannot tell, with the server
 * name for the data algorithm) and the call still succeeds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "crypto/encrypt_provider.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"

using qz::crypto::ResetEncryptionProvider;
using qz::crypto::SetEncryptionLibraryName;

namespace {

TEST(RemoteKeyExchangeExternal, UnsupportedAlgorithmsUnderPolicy0WarnAndGoClear) {
  struct Case {
    const char *library;
    int32_t dataWarning;
  } cases[] = {{QZ_FAKE_PROVIDER_OPTIONAL, 4242}, {QZ_FAKE_PROVIDER_FULL, QZ_ENC_ERR_DATA_ALG}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.library);
    /* The stand-in keeps the built-in provider's key and algorithms; the
     * client then binds the external library. */
    ResetEncryptionProvider();
    standin::StandIn server;
    ASSERT_TRUE(server.Start());
    server.SetEncryptionPolicy(0);
    ResetEncryptionProvider();
    SetEncryptionLibraryName(c.library);
    setenv("QZTCPPORT", std::to_string(server.Port()).c_str(), 1);

    QZControlStruct ctl = {};
    std::strcpy(ctl.user, "Demo");
    std::strcpy(ctl.server, "127.0.0.1");
    QZStatusList status = {0, nullptr};
    ASSERT_EQ(QZInitialization(&ctl, &status), 0);
    ASSERT_EQ(loadedEncryptionLibrary.load(), 1);
    QZULong32 item = 4;
    QZServerInfoRequestList request = {1, &item};
    QZServerInfoList info = {0, nullptr};
    EXPECT_EQ(QZGetServerInfo(&ctl, &request, &info, &status), 1);
    FreeQZServerInfoList(&info, 0);
    ASSERT_EQ(status.numItems, 2u);
    bool sawPk = false, sawData = false;
    for (QZULong32 i = 0; i < status.numItems; ++i) {
      const QZStatusStruct &e = status.statusList[i];
      EXPECT_EQ(e.messageType, 1u);
      if (e.messageNum == QZ_ENC_ERR_PK_ALG) sawPk = true;
      if (e.messageNum == c.dataWarning) {
        sawData = true;
        EXPECT_STREQ(e.appendedText, "127.0.0.1");
      }
    }
    EXPECT_TRUE(sawPk);
    EXPECT_TRUE(sawData);
    for (const standin::TraceEntry &t : server.Trace()) {
      EXPECT_NE(t.procedure, 95u);
      EXPECT_EQ(t.procedure & 0x8000u, 0u);
    }
    FreeQZStatusList(&status, 0);
    QZTermination(&ctl, &status);
    FreeQZStatusList(&status, 0);
    unsetenv("QZTCPPORT");
    server.Stop();
  }
  ResetEncryptionProvider();
  SetEncryptionLibraryName(nullptr);
}

}  // namespace
