/*
 * The stand-in's support-file procedures over its definition store: get
 * (68) in pieces of the request's largest reply, set (69) gathering the
 * pieces of an upload until one says done, delete (71) and list (72). A
 * transfer gets a request id in its first reply; later requests echo it.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_SUPPORTFILES_H
#define QZ_TESTS_SERVER_STANDIN_SUPPORTFILES_H

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

class StandIn;

struct SupportFileServing {
  std::mutex lock;
  /* Bytes per download reply (0: the request's largest reply). */
  size_t chunk = 0;
  /* What the requests carried: every upload piece (length, done), every
   * download mask and largest reply. */
  struct Piece {
    uint32_t length;
    uint32_t done;
    int32_t requestId;
  };
  std::vector<Piece> pieces;
  std::vector<uint32_t> masks;
  std::vector<uint32_t> maxResponses;
  /* Transfers under way by request id: the key and the bytes so far (an
   * upload) or still to send (a download). */
  struct Pending {
    std::string key;
    std::string bytes;
    size_t at = 0;
    int32_t timestamp = 0; /* a download's: sent in every reply */
  };
  std::map<int32_t, Pending> pending;
  int32_t nextRequestId = 900;
};

/* The store's key of a support file. */
std::string SupportFileKey(uint32_t fileType, const std::string &name, uint32_t id2, uint32_t fileId);

/* Serves procedures 68, 69, 71 and 72 over server.Definitions(). */
void ServeSupportFileCalls(StandIn &server, SupportFileServing &serving);

/* A stored file's bytes (false when there is none). */
bool StoredSupportFile(StandIn &server, const std::string &key, std::string *bytes);

}  // namespace standin

#endif
