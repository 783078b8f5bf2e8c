// Settings of the password protection (owner-only key file, defaults) and the
// provider's trace file (owner-only, no symbolic links, and never a password,
// key, IV, MAC key or clear text in it).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "crypto/builtin_provider.h"
#include "crypto/crypto_settings.h"
#include "crypto/crypto_trace.h"
#include "crypto/password_protect.h"
#include "crypto_test_util.h"
#include "base/qz_alloc.h"

using qz::crypto::BuildCryptoKey;
using qz::crypto::CryptoTraceLevel;
using qz::crypto::FreeCryptoKey;
using qz::crypto::GetCryptoSettingsRejectedEntries;
using qz::crypto::GetCryptoSettingsSource;
using qz::crypto::GetGuidKeyText;
using qz::crypto::GetImportKeyText;
using qz::crypto::GetKeyFileRefusal;
using qz::crypto::GetImportSeed;
using qz::crypto::GetScramblerSeedText;
using qz::crypto::GetServicePasswordSeed;
using qz::crypto::GetSettingsScrambleConstant;
using qz::crypto::ProtectVersion10Password;
using qz::crypto::ReloadCryptoSettings;
using qz::crypto::ResetCryptoTrace;

using cryptotest::Bytes;
using cryptotest::ScratchDir;

namespace {

/* Runs `body` in a child process that an alarm ends after a few seconds, so a
 * call that blocks fails the test instead of hanging it; the child's answer
 * (true for success) comes back as its exit status. */
template <class Body>
void InChildWithTimeLimit(Body body) {
  // Pending stdio output is written before the fork; otherwise the child would hold a copy of it
  // and could print it a second time.
  std::fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // SIGALRM ends a process that does not handle it, so a body stuck in a system call dies after
    // 10 seconds and the parent's waitpid returns.
    alarm(10);
    // _exit skips exit handlers, static destructors and the test framework's own reporting, which
    // belong to the parent. A body that returns false gives status 1 and fails the last check
    // below.
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The alarm is tested first so that a blocked call gets its own message; a death by another
  // signal falls through to the next assertion.
  ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "the call blocked";
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The settings are state of the whole process, read from the file that QZCRYPTOKEYFILE names. A
// test therefore sets the variable first and then calls ReloadCryptoSettings; a change of the
// variable or the file counts from that reload on.
class Settings : public ::testing::Test {
 protected:
  // The variable goes before the reload; in the other order the reload would read the test's key
  // file again and its keys would leak into the next test.
  void TearDown() override {
    unsetenv("QZCRYPTOKEYFILE");
    ReloadCryptoSettings();
  }
  // The file name is fixed, so a second call in one test yields the same path. The chmod comes
  // after the write because a mode given at creation is cut by the umask, while chmod sets it
  // exactly.
  std::string WriteKeyFile(const std::string &text, mode_t mode) {
    std::string path = dir_.File("keys");
    cryptotest::WriteFile(path, Bytes(text.begin(), text.end()));
    chmod(path.c_str(), mode);
    return path;
  }
  ScratchDir dir_;
};

// 48 hex digits, which is 24 bytes, the length of each key built here. The digits are lower case
// because the tests compare this text directly with the output of cryptotest::Hex.
const char kFileKey[] = "00112233445566778899aabbccddeeff0102030405060708";

// With the variable unset the built-in values apply: two key ids must give two different 24-byte
// keys, and the seed texts must have their full lengths of 25 and 20 characters, each with one
// more byte for the terminator.
TEST_F(Settings, DefaultsWithoutKeyFile) {
  unsetenv("QZCRYPTOKEYFILE");
  ReloadCryptoSettings();
  EXPECT_EQ(GetCryptoSettingsSource(), kCryptoSettingsDefaults);
  QZBufStruct a = {0, nullptr}, b = {0, nullptr};
  ASSERT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &a), 0);
  ASSERT_EQ(BuildCryptoKey(CryptoKeyId::kNetworkKey, &b), 0);
  EXPECT_EQ(a.bufSize, 24u);
  EXPECT_NE(std::memcmp(a.buffer, b.buffer, 24), 0);
  FreeCryptoKey(&a);
  FreeCryptoKey(&b);
  // FreeCryptoKey resets the pointer, which lets `a` be used again for the failing build below.
  EXPECT_EQ(a.buffer, nullptr);
  char text[26];
  GetScramblerSeedText(text);
  EXPECT_EQ(std::strlen(text), 25u);
  char guid[21];
  GetGuidKeyText(guid);
  EXPECT_EQ(std::strlen(guid), 20u);
  // The armed allocation failure must come back from the build as code 300. Passing 0 right
  // afterwards disarms it, so later allocations in the process are not hit.
  qz::SetAllocFailAt(1);
  EXPECT_EQ(BuildCryptoKey(CryptoKeyId::kExportKey, &a), 300);
  qz::SetAllocFailAt(0);
}

// The text mixes the accepted spellings: spaces around the equals sign or none, a comment, an
// empty line and a line of blanks. None of them may count as a rejected entry.
TEST_F(Settings, OwnerOnlyKeyFileReplacesValues) {
  std::string path = WriteKeyFile(std::string("# keys\npassword-key = ") + kFileKey +
                                      "\nguid-key-text=ABCDEFGHIJKLMNOPQRST\n"
                                      "\n   \nsettings-scramble-constant = 4242\n",
                                  0600);
  setenv("QZCRYPTOKEYFILE", path.c_str(), 1);
  ReloadCryptoSettings();
  EXPECT_EQ(GetCryptoSettingsSource(), kCryptoSettingsKeyFile);
  EXPECT_EQ(GetCryptoSettingsRejectedEntries(), 0);
  // Null is passed where just the yes or no matters and the reason is not wanted.
  EXPECT_FALSE(GetKeyFileRefusal(nullptr));
  EXPECT_EQ(GetSettingsScrambleConstant(), 4242);
  char guid[21];
  GetGuidKeyText(guid);
  EXPECT_STREQ(guid, "ABCDEFGHIJKLMNOPQRST");
  char seed[26];
  GetScramblerSeedText(seed);
  EXPECT_EQ(std::strlen(seed), 25u) << "an entry not given keeps the default";

  // Password values are now protected under the file's key.
  QZValueStruct v;
  std::memset(&v, 0, sizeof v);
  v.dataType = QZ_DATA_TYPE_CHAR;
  v.u.charVal = qz::Strdup("filekey");
  // Protection works on the value in place, so v.u.charVal afterwards holds the protected text,
  // and this test still has to free it.
  ASSERT_EQ(ProtectVersion10Password(&v), 0);
  Bytes key = cryptotest::FromHex(kFileKey);
  // `k` borrows the bytes of the vector, so it must not go to FreeCryptoKey. Decrypting with the
  // file's key overwrites the text in place; getting "filekey" back proves which key the
  // protection used.
  QZBufStruct k = {24, key.data()};
  ASSERT_EQ(DecryptCharPasswordEx(&k, v.u.charVal), 0);
  EXPECT_STREQ(v.u.charVal, "filekey");
  std::free(v.u.charVal);
}

/* A file with any malformed entry is refused whole: the site's keys are
 * never mixed with the built-in ones, and the refusal names the line but
 * never a value. */
TEST_F(Settings, MalformedEntriesRefuseTheWholeFile) {
  const struct {
    const char *lines;
    const char *line;
  } cases[] = {
      {"scrambler-seed-text = short\n", "line 3"},
      {"unknown = 1\n", "line 3"},
      {"no equals sign here\n", "line 3"},
      {"import-seed = -1\n", "line 3"},
      {"settings-scramble-constant = 2147483648\n", "line 3"},
      {"network-key = 00112233445566778899aabbccddeeff01020304050607zz\n", "line 3"},
      {"# fine\nexport-key =\n", "line 4"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.lines);
    // The two leading entries are valid by themselves. A reader that applied entries as it went
    // would have stored them before meeting the bad one, and the checks on the key and the guid
    // text below would catch that.
    std::string path = WriteKeyFile(std::string("password-key = ") + kFileKey +
                                        "\nguid-key-text=ABCDEFGHIJKLMNOPQRST\n" + c.lines,
                                    0600);
    setenv("QZCRYPTOKEYFILE", path.c_str(), 1);
    ReloadCryptoSettings();
    EXPECT_EQ(GetCryptoSettingsSource(), kCryptoSettingsFileRejected);
    std::string why;
    ASSERT_TRUE(GetKeyFileRefusal(&why));
    // Comparing the whole message, not a part of it, also proves that no value from the file is
    // quoted in it.
    EXPECT_EQ(why, path + ": " + c.line + " is no valid entry");
    QZBufStruct a = {0, nullptr};
    ASSERT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &a), 0);
    EXPECT_NE(cryptotest::Hex(a.buffer, 24), kFileKey) << "a key of a refused file took effect";
    FreeCryptoKey(&a);
    char guid[21];
    GetGuidKeyText(guid);
    EXPECT_STRNE(guid, "ABCDEFGHIJKLMNOPQRST");
  }
}

/* The keys of the Java bridge's deciphering: their defaults, and the
 * file's values in their place. */
TEST_F(Settings, DecipheringKeysComeFromTheKeyFile) {
  // The defaults are taken before the file is loaded. There is no reload here, so this counts on
  // the state that the TearDown of an earlier test leaves behind.
  QZBufStruct builtIn = {0, nullptr};
  ASSERT_EQ(BuildCryptoKey(CryptoKeyId::kServicePasswordKey, &builtIn), 0);
  std::string defaultKey = cryptotest::Hex(builtIn.buffer, 24);
  FreeCryptoKey(&builtIn);
  int defaultImportSeed = GetImportSeed();
  std::string path = WriteKeyFile(std::string("service-password-key = ") + kFileKey +
                                      "\nservice-password-seed = 77\nimport-seed = 88\n"
                                      "import-key-text = 0123456789abcdefghij\n",
                                  0600);
  setenv("QZCRYPTOKEYFILE", path.c_str(), 1);
  ReloadCryptoSettings();
  EXPECT_EQ(GetCryptoSettingsRejectedEntries(), 0);
  QZBufStruct key = {0, nullptr};
  ASSERT_EQ(BuildCryptoKey(CryptoKeyId::kServicePasswordKey, &key), 0);
  EXPECT_EQ(cryptotest::Hex(key.buffer, 24), kFileKey);
  // Were the default equal to the file's key, the check above would pass without the file having
  // been read; the seed gets the same guard below.
  EXPECT_NE(defaultKey, kFileKey);
  FreeCryptoKey(&key);
  EXPECT_EQ(GetServicePasswordSeed(), 77);
  EXPECT_EQ(GetImportSeed(), 88);
  EXPECT_NE(defaultImportSeed, 88);
  char text[21];
  GetImportKeyText(text);
  EXPECT_STREQ(text, "0123456789abcdefghij");
}

/* Each rule a key file can break refuses it with the file and the rule,
 * and the built-in keys stay in force. */
TEST_F(Settings, UnsafeKeyFilesAreRefusedWithTheirReason) {
  // This entry is valid, and so is the file made from it. Each refused path below breaks one rule
  // only, so the reason reported can be tied to that rule.
  const std::string entry = std::string("password-key=") + kFileKey + "\n";
  const std::string file = WriteKeyFile(entry, 0600);
  const std::string link = dir_.File("link");
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  const std::string group = dir_.File("group");
  cryptotest::WriteFile(group, Bytes(entry.begin(), entry.end()));
  // Read permission for the group alone, and for others alone in the next file, must each be
  // enough for a refusal.
  chmod(group.c_str(), 0640);
  const std::string other = dir_.File("other");
  cryptotest::WriteFile(other, Bytes(entry.begin(), entry.end()));
  chmod(other.c_str(), 0604);
  const std::string large = dir_.File("large");
  // The entry takes 62 bytes (13 for the name and the equals sign, 48 digits, a newline), so the
  // file has 65598 bytes, just over the limit of 65536. With the entry in front, a reader that
  // merely cut the file off would still take the key.
  std::string big = entry + std::string(64 * 1024, '#');
  cryptotest::WriteFile(large, Bytes(big.begin(), big.end()));
  chmod(large.c_str(), 0600);
  // The directory and the FIFO are closed to group and others, so their refusal has to come from
  // the file type and not from the mode.
  const std::string folder = dir_.File("folder");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string fifo = dir_.File("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char *rule;
  } cases[] = {
      {group, "group or others have permissions on it"},
      {other, "group or others have permissions on it"},
      {link, "it is a symbolic link"},
      {large, "it is larger than 65536 bytes"},
      {folder, "it is a directory"},
      {fifo, "it is a FIFO"},
      {dir_.File("missing"), "it does not exist"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.path);
    setenv("QZCRYPTOKEYFILE", c.path.c_str(), 1);
    ReloadCryptoSettings();
    EXPECT_EQ(GetCryptoSettingsSource(), kCryptoSettingsFileRejected);
    std::string why;
    ASSERT_TRUE(GetKeyFileRefusal(&why));
    EXPECT_EQ(why, c.path + ": " + c.rule);
    QZBufStruct a = {0, nullptr};
    ASSERT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &a), 0);
    EXPECT_NE(cryptotest::Hex(a.buffer, 24), kFileKey);
    FreeCryptoKey(&a);
  }
  // The valid file is loaded last: a refusal recorded by the cases above must not stick once a
  // good file is named.
  setenv("QZCRYPTOKEYFILE", file.c_str(), 1);
  ReloadCryptoSettings();
  EXPECT_FALSE(GetKeyFileRefusal(nullptr));
}

TEST_F(Settings, KeyFileOfAnotherOwnerIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
  std::string path = WriteKeyFile(std::string("password-key=") + kFileKey + "\n", 0600);
  // The mode stays 0600, and root can still open the file, so the owner is the one thing left to
  // refuse it for.
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  setenv("QZCRYPTOKEYFILE", path.c_str(), 1);
  ReloadCryptoSettings();
  std::string why;
  ASSERT_TRUE(GetKeyFileRefusal(&why));
  EXPECT_EQ(why, path + ": it is owned by another user");
}

/* Lines are read whole, however long: the end of a long comment line is
 * never taken as an entry of its own. */
TEST_F(Settings, LongLinesAreReadWhole) {
  // The hash sign and 1022 letters make 1023 characters. A reader that takes lines in pieces of
  // 1023 would start its next piece exactly at "password-key = " and see a valid entry.
  std::string comment = "#" + std::string(1022, 'x') + "password-key = " + kFileKey + "\n";
  std::string path = WriteKeyFile(comment + "guid-key-text = " + std::string(3000, ' ') +
                                      "ABCDEFGHIJKLMNOPQRST\n" + std::string(5000, '#') + "\n",
                                  0600);
  setenv("QZCRYPTOKEYFILE", path.c_str(), 1);
  ReloadCryptoSettings();
  EXPECT_EQ(GetCryptoSettingsSource(), kCryptoSettingsKeyFile);
  EXPECT_EQ(GetCryptoSettingsRejectedEntries(), 0);
  QZBufStruct a = {0, nullptr};
  ASSERT_EQ(BuildCryptoKey(CryptoKeyId::kPasswordKey, &a), 0);
  EXPECT_NE(cryptotest::Hex(a.buffer, 24), kFileKey) << "a commented-out key took effect";
  FreeCryptoKey(&a);
  char guid[21];
  GetGuidKeyText(guid);
  EXPECT_STREQ(guid, "ABCDEFGHIJKLMNOPQRST");
}

/* A FIFO named as the key file is refused without waiting for a writer. */
TEST_F(Settings, FifoKeyFileIsRefusedWithoutBlocking) {
  std::string path = dir_.File("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  setenv("QZCRYPTOKEYFILE", path.c_str(), 1);
  // The child inherits the variable set above and reloads there, so the settings of the test
  // process itself stay as they were. Opening a FIFO for reading normally waits for a writer, and
  // here there is none.
  InChildWithTimeLimit([] {
    ReloadCryptoSettings();
    return GetCryptoSettingsSource() == kCryptoSettingsFileRejected;
  });
}

// The trace is process-wide as well: its file and level come from two variables that take effect
// at ResetCryptoTrace. TearDown unsets both before the reset, or the reset would take up the old
// file again.
class Trace : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("QZCRYPTOTRACE");
    unsetenv("QZCRYPTOTRACELEVEL");
    ResetCryptoTrace();
  }
  ScratchDir dir_;
};

// Searches bytes and not a C string, since a trace or a key may contain zeros. An empty needle
// counts as not found, so a check that expects a match cannot pass on nothing.
bool Contains(const Bytes &hay, const void *needle, size_t n) {
  const unsigned char *p = static_cast<const unsigned char *>(needle);
  return n != 0 && std::search(hay.begin(), hay.end(), p, p + n) != hay.end();
}
bool Contains(const Bytes &hay, const std::string &s) { return Contains(hay, s.data(), s.size()); }

// Runs the password, text, hash and data block operations with a high trace level, including calls
// that fail, and then searches the file for each secret that went in or came out.
TEST_F(Trace, CarriesNoSecrets) {
  std::string path = dir_.File("trace.log");
  setenv("QZCRYPTOTRACE", path.c_str(), 1);
  setenv("QZCRYPTOTRACELEVEL", "65535", 1);
  ResetCryptoTrace();

  const std::string password = "TopSecretPw42";
  const std::string clearText = "clear text that must not appear";
  const std::string keyText = "KeyTextKeyText1234";
  Bytes keyMaterial = cryptotest::FromHex("a1a2a3a4a5a6a7a8b1b2b3b4b5b6b7b8c1c2c3c4c5c6c7c8");
  QZBufStruct key = {24, keyMaterial.data()};
  char prot[121];
  ASSERT_EQ(EncryptCharPasswordEx(password.c_str(), &key, prot), 0);
  // The copy is taken now because the decryption below overwrites `prot` with the clear password.
  std::string protectedText = prot;
  ASSERT_EQ(DecryptCharPasswordEx(&key, prot), 0);
  char bad[121];
  std::strcpy(bad, protectedText.c_str());
  // Either branch puts a different character there (A becomes B, anything else becomes A), so the
  // text is surely altered and the failure path writes its trace line too.
  bad[10] = bad[10] == 'A' ? 'B' : 'A';
  EXPECT_EQ(DecryptCharPasswordEx(&key, bad), 9004);
  char *enc = nullptr, *dec = nullptr;
  ASSERT_EQ(EncryptCharData(1, clearText.c_str(), keyText.c_str(), &enc), 0);
  ASSERT_EQ(DecryptCharData(1, enc, keyText.c_str(), &dec), 0);
  std::free(enc);
  std::free(dec);
  char hash[31];
  std::strcpy(hash, password.c_str());
  ASSERT_EQ(HashPassword(hash), 0);
  EXPECT_EQ(VerifyPassword(password.c_str(), hash, 0), 0);

  // Data blocks with a known key set, one of them failing its MAC check.
  unsigned char keyBytes[16] = {0xd1, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8,
                                0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8};
  DataKeyStruct keys;
  std::memset(&keys, 0, sizeof keys);
  keys.keyBytes = keyBytes;
  keys.keyLength = 16;
  const unsigned char macKey[8] = {0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8};
  std::memcpy(keys.macKey, macKey, 8);
  keys.encAlgorithm = 1;
  EncryptionContext context;
  STAT_InitEncryption(&context);
  unsigned char *block = nullptr, *back = nullptr;
  QZULong32 blockLen = 0, backLen = 0;
  ASSERT_EQ(STAT_EncryptData(&context, &keys, reinterpret_cast<const unsigned char *>(clearText.data()),
                             static_cast<QZULong32>(clearText.size()), &block, &blockLen), 0);
  ASSERT_EQ(STAT_DecryptData(&context, &keys, block, blockLen, &back, &backLen), 0);
  std::free(back);
  // One flipped bit in the last byte is enough to fail the MAC check; the trace must then report
  // the mismatch without showing either value.
  block[blockLen - 1] ^= 1;
  EXPECT_EQ(STAT_DecryptData(&context, &keys, block, blockLen, &back, &backLen), 9004);
  std::free(block);
  Bytes pre(40, 0x77), rnd(20, 0x66);
  DataKeyStruct s, c;
  ASSERT_EQ(STAT_GenDataEncryptKeys(&context, 1, pre.data(), rnd.data(), rnd.data(), &s, &c), 0);
  // The derived keys are copied before their blocks are freed, as they are searched for further
  // down.
  Bytes derived[] = {Bytes(s.keyBytes, s.keyBytes + 16), Bytes(c.keyBytes, c.keyBytes + 16),
                     Bytes(s.macKey, s.macKey + 8), Bytes(c.macKey, c.macKey + 8)};
  std::free(s.keyBytes);
  std::free(c.keyBytes);

  Bytes trace = cryptotest::ReadFile(path);
  // An empty trace would satisfy each absence check below, so the file must have content, and the
  // expected lines show that the tracing calls really wrote.
  ASSERT_FALSE(trace.empty());
  EXPECT_TRUE(Contains(trace, "Trace file Opened TraceLevel(65535)"));
  EXPECT_TRUE(Contains(trace, "DecryptData: macVerifierLocal <> macVerifierRemote"));
  EXPECT_TRUE(Contains(trace, "Encrypted:"));
  EXPECT_TRUE(Contains(trace, "InitEncryption"));
  EXPECT_TRUE(Contains(trace, "Decrypt Password:[FAILED]"));

  EXPECT_FALSE(Contains(trace, password));
  EXPECT_FALSE(Contains(trace, protectedText));
  EXPECT_FALSE(Contains(trace, protectedText.substr(0, 40)));
  EXPECT_FALSE(Contains(trace, clearText));
  EXPECT_FALSE(Contains(trace, keyText));
  EXPECT_FALSE(Contains(trace, std::string(hash)));
  // The key is searched in pieces of 8 bytes, so a trace that showed just one third of it would be
  // found. The shorter search for the protected text above serves the same end.
  for (size_t off : {0u, 8u, 16u}) EXPECT_FALSE(Contains(trace, keyMaterial.data() + off, 8)) << off;
  EXPECT_FALSE(Contains(trace, keyBytes, 8));
  EXPECT_FALSE(Contains(trace, keyBytes + 8, 8));
  EXPECT_FALSE(Contains(trace, macKey, 8));
  for (const Bytes &d : derived) EXPECT_FALSE(Contains(trace, d.data(), d.size()));
  for (const Bytes *b : {&keyMaterial}) {
    EXPECT_FALSE(Contains(trace, cryptotest::Hex(*b).substr(0, 16)));
  }
  EXPECT_FALSE(Contains(trace, cryptotest::Hex(keyBytes, 8)));
  EXPECT_FALSE(Contains(trace, cryptotest::Hex(macKey, 8)));

  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Trace, LevelsAndSymbolicLinks) {
  std::string path = dir_.File("t.log");
  setenv("QZCRYPTOTRACE", path.c_str(), 1);
  setenv("QZCRYPTOTRACELEVEL", "0", 1);
  ResetCryptoTrace();
  STAT_CryptoLog(256, "not written\n");
  // 0x13 is made of the bits 1, 2 and 16. The message above has kind 256, which shares no bit with
  // it and is dropped; kind 2 below passes level 3.
  EXPECT_EQ(CryptoTraceLevel(), 0x13);
  unsetenv("QZCRYPTOTRACELEVEL");
  ResetCryptoTrace();
  STAT_CryptoLog(2, "failure line\n");
  EXPECT_EQ(CryptoTraceLevel(), 3);
  Bytes t = cryptotest::ReadFile(path);
  EXPECT_TRUE(Contains(t, "failure line"));
  EXPECT_FALSE(Contains(t, "not written"));

  // The environment is read once: later changes have no effect.
  setenv("QZCRYPTOTRACE", dir_.File("other.log").c_str(), 1);
  STAT_CryptoLog(2, "still here\n");
  EXPECT_TRUE(Contains(cryptotest::ReadFile(path), "still here"));

  std::string target = dir_.File("target");
  cryptotest::WriteFile(target, {});
  std::string link = dir_.File("link.log");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  setenv("QZCRYPTOTRACE", link.c_str(), 1);
  ResetCryptoTrace();
  STAT_CryptoLog(2, "through a link\n");
  // Level 0 is how a refused trace file shows: tracing is off, and the link's target stays empty.
  EXPECT_EQ(CryptoTraceLevel(), 0);
  EXPECT_TRUE(cryptotest::ReadFile(target).empty());

  // An existing file open to others keeps its mode and gets no trace; an
  // owner-only one is appended to.
  std::string loose = dir_.File("loose.log");
  cryptotest::WriteFile(loose, {'o', 'l', 'd', '\n'});
  chmod(loose.c_str(), 0644);
  setenv("QZCRYPTOTRACE", loose.c_str(), 1);
  ResetCryptoTrace();
  STAT_CryptoLog(2, "not into a loose file\n");
  EXPECT_EQ(CryptoTraceLevel(), 0);
  struct stat st;
  ASSERT_EQ(stat(loose.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(cryptotest::ReadFile(loose), Bytes({'o', 'l', 'd', '\n'}));
  chmod(loose.c_str(), 0600);
  ResetCryptoTrace();
  STAT_CryptoLog(2, "appended\n");
  Bytes appended = cryptotest::ReadFile(loose);
  // The size is tested first because begin() + 4 is valid only when at least four bytes are there.
  // The old text must still lead the file.
  EXPECT_EQ(appended.size() > 4 && std::equal(appended.begin(), appended.begin() + 4, "old\n"), true);
  EXPECT_TRUE(Contains(appended, "appended"));
  ASSERT_EQ(stat(loose.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  unsetenv("QZCRYPTOTRACE");
  ResetCryptoTrace();
  STAT_CryptoLog(2, "nowhere\n");
  EXPECT_EQ(CryptoTraceLevel(), 0);
}

/* A FIFO named as the trace file gets no trace and never blocks the caller,
 * with or without a reader at the other end. */
TEST_F(Trace, FifoIsRefusedWithoutBlocking) {
  std::string path = dir_.File("fifo");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  setenv("QZCRYPTOTRACE", path.c_str(), 1);
  // The reset happens inside the child, which otherwise would go on with the trace state copied
  // from its parent.
  auto traceIsOff = [] {
    ResetCryptoTrace();
    STAT_CryptoLog(2, "failure line\n");
    return CryptoTraceLevel() == 0;
  };
  InChildWithTimeLimit(traceIsOff);
  // O_NONBLOCK lets the reading end open although no writer exists. With a reader present, opening
  // the FIFO for writing would succeed at once, so the second run shows that the refusal rests on
  // the file type.
  int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  InChildWithTimeLimit(traceIsOff);
  char byte;
  // With no writer left, read gives 0, or -1 on an error; a result of 1 would mean that trace text
  // had reached the FIFO.
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
}

TEST_F(Trace, BinOutLayout) {
  std::string path = dir_.File("b.log");
  setenv("QZCRYPTOTRACE", path.c_str(), 1);
  setenv("QZCRYPTOTRACELEVEL", "64", 1);
  ResetCryptoTrace();
  // Shows how unprintable bytes appear: zero as _, newline as N, carriage return as R, the other
  // control byte as B, which makes a_NRBz.
  const unsigned char small[] = {'a', 0, '\n', '\r', 7, 'z'};
  STAT_BinOut(small, sizeof small, "Encrypted:", 64);
  STAT_BinOut(nullptr, 0, "Encrypted:", 64);
  Bytes big(200, 'x');
  STAT_BinOut(big.data(), 200, "CipherText:", 64);
  // The file is read twice, once for the pointer and once for the size, so it must not change in
  // between. The first temporary lives until the end of the statement, long enough for the copy.
  std::string t(reinterpret_cast<const char *>(cryptotest::ReadFile(path).data()), cryptotest::ReadFile(path).size());
  EXPECT_NE(t.find("Encrypted: [a_NRBz]\n"), std::string::npos);
  EXPECT_NE(t.find("Encrypted: <-- Zero Length -->"), std::string::npos);
  // Long data starts on a line of its own; the first line holds the bracket and 82 of the 200
  // characters.
  EXPECT_NE(t.find("CipherText: \n[" + std::string(82, 'x') + "\n"), std::string::npos);
  EXPECT_NE(t.find(std::string(57, '-') + "\n"), std::string::npos);
}

}  // namespace
