/*
 * The bounded fetch: a network accessor of the reader on libcurl (the
 * library the reader's own accessor uses), which reads the whole document
 * into memory within the limits and hands the reader a stream that owns
 * those bytes (no second copy).
 */
#include "core/net_fetch.h"

#include <curl/curl.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLNetAccessor.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLURL.hpp>

#include "core/xml_common.h"

// Replaces the XML reader's network accessor with one that downloads a whole document through
// libcurl before the reader gets its first byte. InstallBoundedFetch puts a BoundedNetAccessor in
// the platform's global slot. The reader then calls makeNew for a URL, curl passes each piece to
// Receive, and the collected bytes move into a FetchedStream that the reader drains. A failed
// transfer throws QZXMLException, so a partial document is never handed on. The limits are reached
// through the atomic pointer gLimits, loaded once per fetch.
XERCES_CPP_NAMESPACE_USE

namespace qz::xml {
namespace {

std::atomic<const FetchLimits *> gLimits{&kFetchLimits};
FetchLimits gTestLimits;

struct Received {
  std::string bytes;
  size_t largest;
  // Set by Receive alone; it lets makeNew tell a refusal for size from other failed writes.
  bool tooLarge = false;
};

size_t Receive(char *data, size_t size, size_t count, void *user) {
  auto *received = static_cast<Received *>(user);
  size_t length = size * count;
  // Every append passes this test, so bytes.size() stays within largest and the subtraction cannot
  // wrap. With largest 1024 and 1000 bytes held, a piece of 24 is taken and one of 25 refused.
  if (length > received->largest - received->bytes.size()) {
    received->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  received->bytes.append(data, length);
  return length;
}

/* The fetched body, read by the reader in place. */
class FetchedStream : public BinInputStream {
 public:
  explicit FetchedStream(std::string &&body) : bytes(std::move(body)) {}
  XMLFilePos curPos() const override { return position; }
  XMLSize_t readBytes(XMLByte *const toFill, const XMLSize_t maxToRead) override {
    // Once all is read this gives 0, which the reader takes as the end of the input.
    size_t count = bytes.size() - position;
    if (count > maxToRead) count = maxToRead;
    std::memcpy(toFill, bytes.data() + position, count);
    position += count;
    return count;
  }
  const XMLCh *getContentType() const override { return nullptr; }

 private:
  std::string bytes;
  size_t position = 0;
};

class BoundedNetAccessor : public XMLNetAccessor {
 public:
  // libcurl counts its global initialisations, so each accessor pairs one here with one cleanup in
  // its destructor.
  BoundedNetAccessor() { curl_global_init(CURL_GLOBAL_DEFAULT); }
  ~BoundedNetAccessor() override { curl_global_cleanup(); }
  const XMLCh *getId() const override { return u"BoundedCurl"; }

  BinInputStream *makeNew(const XMLURL &url, const XMLNetHTTPInfo * /*httpInfo*/) override {
    const FetchLimits &limits = *gLimits.load();
    char *text = XMLString::transcode(url.getURLText());  // a URL is ASCII
    std::string address = text != nullptr ? text : "";
    XMLString::release(&text);
    Received received;
    received.largest = limits.largestDocument != 0 ? limits.largestDocument : LargestFetchedDocument();
    CURL *easy = curl_easy_init();
    if (easy == nullptr) throw QZXMLException(QZ_MSG_ALLOCATION_FAILED);
    char error[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    // Web documents only, also after a redirection: no file, no other scheme.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    // A status of 400 or above fails the fetch, so a server's error page is not parsed as the
    // document.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    // Together with the next option: a rate below one byte a second for stallSeconds ends the
    // transfer.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits.totalSeconds);
    // Stops early when the server announces a length above the limit; Receive counts the bytes
    // when none is announced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(received.largest));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    CURLcode rc = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    if (rc != CURLE_OK) {
      std::string message = address + ": ";
      message += received.tooLarge || rc == CURLE_FILESIZE_EXCEEDED
                     ? "the document is larger than " + std::to_string(received.largest) + " bytes"
                     : (error[0] != '\0' ? error : curl_easy_strerror(rc));
      throw QZXMLException(QZ_MSG_XML_PARSE_FAILED, message.c_str());
    }
    // The reader owns the stream from here and deletes it.
    return new FetchedStream(std::move(received.bytes));
  }
};

}  // namespace

size_t LargestFetchedDocument() {
  const char *text = std::getenv("QZXMLFETCHSIZE");
  // strtoull itself would accept leading blanks and a sign, and would wrap "-1" to a huge value,
  // so the first character must be a digit.
  if (text == nullptr || *text < '0' || *text > '9') return kDefaultLargestFetch;
  char *end = nullptr;
  errno = 0;
  unsigned long long value = std::strtoull(text, &end, 10);
  // "1024" is accepted; "1023", "64M" and a number too long for the type fall back to the default.
  if (errno != 0 || *end != '\0' || value < 1024 || value > 0x7FFFFFFF) return kDefaultLargestFetch;
  return static_cast<size_t>(value);
}

void InstallBoundedFetch() {
  // Built before the old accessor is deleted, so libcurl's count does not drop to zero in between.
  XMLNetAccessor *bounded = new BoundedNetAccessor();
  delete XMLPlatformUtils::fgNetAccessor;
  XMLPlatformUtils::fgNetAccessor = bounded;
}

void SetFetchLimitsForTest(const FetchLimits *limits) {
  // Copied, so the caller's structure need not outlive the call. Call this between fetches:
  // makeNew holds a reference to the limits while it runs.
  if (limits != nullptr) gTestLimits = *limits;
  gLimits.store(limits != nullptr ? &gTestLimits : &kFetchLimits);
}

}  // namespace qz::xml
