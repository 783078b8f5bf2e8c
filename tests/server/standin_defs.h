/*
 * The stand-in's store of definition objects (forms, fields, menus,
 * filters, escalations, active links, views, containers, images, support
 * files, ...): per family, per key (a name, or "form/id" for objects of a
 * form), the XDR encoding of a record that holds the object, usually the
 * create request as it came. A get decodes it back into a fresh record
 * whose members are malloc'ed, so they can hang in a reply that is released
 * in free mode. Each family's handlers live in a file of their own and
 * register themselves on the stand-in with StandIn::Serve; they share the
 * stand-in's store, StandIn::Definitions().
 */
#ifndef QZ_TESTS_SERVER_STANDIN_DEFS_H
#define QZ_TESTS_SERVER_STANDIN_DEFS_H

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "rpc/xdr/xdr.h"

namespace standin {

class DefStore {
 public:
  /* Stores `record` (encoded with `proc`) under family/key; false when it
   * cannot be encoded. Replaces an object of that key. */
  template <class T>
  bool Put(const std::string &family, const std::string &key, XdrBool (*proc)(XdrStream *, T *),
           const T &record) {
    return PutRaw(family, key, reinterpret_cast<XdrProc>(proc), const_cast<T *>(&record));
  }
  /* Decodes the object into `*record` (zeroed first); false when there is
   * no such object. Release the record with FreeRecord. */
  template <class T>
  bool Get(const std::string &family, const std::string &key, XdrBool (*proc)(XdrStream *, T *),
           T *record) {
    *record = T{};
    return GetRaw(family, key, reinterpret_cast<XdrProc>(proc), record);
  }
  bool Has(const std::string &family, const std::string &key);
  bool Remove(const std::string &family, const std::string &key);
  /* The keys of a family in order (those starting with `prefix`). */
  std::vector<std::string> Keys(const std::string &family, const std::string &prefix = "");

  bool PutRaw(const std::string &family, const std::string &key, XdrProc proc, void *record);
  bool GetRaw(const std::string &family, const std::string &key, XdrProc proc, void *record);

 private:
  std::mutex lock_;
  std::map<std::string, std::map<std::string, std::vector<char>>> objects_;
};

/* Releases what a decoded record holds (the record itself is not freed). */
template <class T>
void FreeRecord(XdrBool (*proc)(XdrStream *, T *), T *record) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(proc), record);
  *record = T{};
}

}  // namespace standin

#endif
