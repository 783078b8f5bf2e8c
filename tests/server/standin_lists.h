/*
 * The stand-in's search procedures in chunks: the short-description list
 * (5) and the list with fields as compressed serialized text (73), both
 * over the entry store, cut into replies of a configurable size. A search
 * gets a request id in its first reply; later requests must echo it.
 */
#ifndef QZ_TESTS_SERVER_STANDIN_LISTS_H
#define QZ_TESTS_SERVER_STANDIN_LISTS_H

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "standin_store.h"
#include "wire/wire_qual.h"

namespace standin {

struct ListServing {
  std::mutex lock;
  /* Entries per reply of procedure 5, bytes of compressed text per reply
   * of procedure 73 (0: everything in one reply). */
  size_t chunk = 0;
  /* Procedure 73 at versions 9 to 7, answered with wire entry lists: the
   * value bytes one reply carries at most (a text counts its length, any
   * other value 4; 0: everything in one reply). An entry that does not
   * fit is continued in the next reply, its fields already sent marked by
   * field id 0; a text that does not fit is cut, its rest sent first in
   * the next reply. */
  size_t version9Bytes = 0;
  /* The reply (from 1) of each search that carries error `errorNum`. */
  int errorInReply = 0;
  int32_t errorNum = 9999;
  /* Replies never say done (a misbehaving server). */
  bool neverDone = false;
  /* Called (under `lock`) before each reply of procedures 5 and 73 is
   * sent, with the reply's number in its search (from 1). */
  std::function<void(int)> beforeReply;
  /* Text sent instead of the one built from the store (hostile tests). */
  bool useRawText = false;
  std::string rawText;
  /* What the requests carried, in order: request id, mask. */
  std::vector<int32_t> requestIds;
  std::vector<uint32_t> masks;
  /* Procedure 5: the qualifier each request carried, as text
   * (QualifierText). */
  std::vector<std::string> qualifiers;

  /* One value of a version-9 answer: a text, an integer or nothing. */
  struct Value9 {
    uint32_t fieldId;
    uint32_t dataType;
    std::string text;
    int32_t number;
  };
  struct Entry9 {
    std::string id;
    std::vector<Value9> values;
  };

  /* Running searches by request id: what is left to send. */
  struct Pending {
    std::vector<std::string> ids;  /* procedure 5: entry ids */
    std::vector<std::string> descs;
    std::string bytes;             /* procedure 73: compressed text */
    std::vector<Entry9> entries;   /* procedure 73 at versions 9 to 7 */
    size_t field = 0;              /* the entry's next field position */
    size_t textAt = 0;             /* bytes of that field's text already sent */
    size_t at = 0;
    int replies = 0;
    uint32_t matches = 0;
  };
  std::map<int32_t, Pending> pending;
  int32_t nextRequestId = 700;
};

/* Serves procedures 5, 73 and 181 over `store` (replacing the store's
 * own); 181 answers the first entry, done unless neverDone is set. 73 is
 * answered at versions 9 to 7 in their own form: wire entry lists with
 * the same values as the serialized text (version9Bytes above). */
/* The compressed text of every entry of a form with the fields asked for;
 * with none asked for, every field the entries hold. */
std::string CompressedEntries(EntryStore &store, const std::string &schema, std::vector<uint32_t> fields);

void ServeListCalls(StandIn &server, EntryStore &store, ListServing &serving);

/* A decoded qualifier as text: "and(..,..)", "or(..,..)", "not(..)",
 * "rel<op>(<operand>,<operand>)", "none"; operands "f<id>", "i<int>",
 * "s<text>", "set[..]", "arith<op>(..,..)", "t<tag>". */
std::string QualifierText(const QzQualifierStruct8 *q);

/* The serialized text of entries: header, field lines, then per entry its
 * id line and one record per field other than 1. Fields of type char (4)
 * and integer (2) are written; a field the entry lacks is a null record. */
std::string SerializeEntries(EntryStore &store, const std::string &schema,
                             const std::vector<uint32_t> &fields);

/* The same text of `rows` in their order, announcing `matches` matches;
 * with no fields asked for, every field the rows hold. Fields of the
 * number, real and text types are written; others as null records. */
std::string SerializeRows(const std::vector<StoredEntry> &rows, uint32_t matches, std::vector<uint32_t> fields);
/* A text compressed as the with-fields search sends it (empty stays empty). */
std::string CompressText(const std::string &text);

}  // namespace standin

#endif
