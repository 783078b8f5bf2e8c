/*
 * The stand-in's export, import, un-import and server-file procedures:
 * export (34) sends a payload (compression flag, length, text) cut into
 * chunks, import (35) and un-import (124) gather the pieces of a text until
 * one says done and expand it, the server file (45) sends a named file in
 * chunks, the query-menu expansion (55) answers configured items.
 * Imported texts are kept in the definition store. What the tests
 * need to see and to break is in ExportServing.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_EXPORT_H
#define QZ_TESTS_SERVER_STANDIN_EXPORT_H

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace standin {

class StandIn;

struct ExportServing {
  std::mutex lock;
  /* ---- export ---- */
  /* The text exported (in the server's code set); empty: one line per
   * requested item, "item <type> <name>", or for an XML export an XML
   * document with one <item type=".." name=".."/> per item. */
  std::string text;
  bool compress = true;
  /* Bytes per reply (0: the request's largest reply). */
  size_t chunk = 0;
  /* The reply (from 1) that carries error 9930 (0: none). */
  int errorInReply = 0;
  /* One more reply after the data, with an empty chunk. */
  bool emptyLastReply = false;
  /* The announced payload length instead of the true one. */
  bool overrideLength = false;
  uint32_t announcedLength = 0;
  /* Bytes sent as the whole payload instead of the built one (damaged
   * data). */
  bool useRawPayload = false;
  std::string rawPayload;
  /* What the export requests carried. */
  std::vector<uint32_t> maxResponses;
  std::vector<int32_t> requestIds;
  std::string displayTag;
  uint32_t vuiType = 0;
  int32_t lockType = -1;
  std::string lockKey;
  std::vector<std::string> items; /* "<type> <name> [element,...]" */

  /* ---- import and un-import ---- */
  struct Piece {
    uint32_t length;
    uint32_t done;
  };
  std::vector<Piece> pieces;
  uint32_t importOption = 0;
  std::string lastImport;   /* the text as the server got it, expanded */
  bool lastWasCompressed = false;
  std::string lastUnImport;

  /* ---- query menus ---- */
  /* Items a query menu expands to: label and value, in order. Each query
   * is answered with these, the first label prefixed by "<schema>:". */
  std::vector<std::pair<std::string, std::string>> menuItems;
  std::string querySchema;
  uint32_t queryValueField = 0;

  /* ---- server files ---- */
  std::map<std::string, std::string> files;
  /* The names asked for, in order (found or not). */
  std::vector<std::string> filesAsked;

  /* Transfers under way by request id. */
  struct Pending {
    std::string bytes;
    size_t at = 0;
    int replies = 0;
    bool emptySent = false;
  };
  std::map<int32_t, Pending> pending;
  int32_t nextRequestId = 500;
};

/* Serves procedures 34, 35, 45, 55 and 124. */
void ServeExportCalls(StandIn &server, ExportServing &serving);

/* The export payload of a text: flag, length, then the text (compressed
 * when `compress`). */
std::string ExportPayloadOf(const std::string &text, bool compress);

}  // namespace standin

#endif
