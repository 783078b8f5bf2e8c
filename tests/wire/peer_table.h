/*
 * The libtirpc side of the differentials: a table from the kit's record
 * names to rpcgen routines and sizes, and the decode, encode, release and
 * re-encode steps every peer takes through it. Included only by the peer
 * sources, which see libtirpc's headers.
 */
#ifndef QZ_TESTS_WIRE_PEER_TABLE_H
#define QZ_TESTS_WIRE_PEER_TABLE_H

#include <rpc/rpc.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace peertable {

typedef bool_t (*Proc)(XDR *, void *);

struct Entry {
  const char *name;
  Proc proc;
  size_t size;
};

template <size_t N>
const Entry *Find(const Entry (&table)[N], const std::string &name) {
  for (const Entry &e : table) {
    if (name == e.name) return &e;
  }
  return nullptr;
}

/* The kit's names of the records the table has. */
template <size_t N>
std::vector<std::string> Names(const Entry (&table)[N]) {
  std::vector<std::string> out;
  for (const Entry &e : table) out.push_back(e.name);
  return out;
}

/* A new record decoded from `in` (every byte used), or null. */
inline void *Decode(const Entry *e, const unsigned char *in, size_t size) {
  if (e == nullptr) return nullptr;
  void *rec = std::calloc(1, e->size);
  XDR x;
  xdrmem_create(&x, reinterpret_cast<char *>(const_cast<unsigned char *>(in)), static_cast<u_int>(size),
                XDR_DECODE);
  bool ok = e->proc(&x, rec) && xdr_getpos(&x) == size;
  xdr_destroy(&x);
  if (!ok) {
    xdr_free(reinterpret_cast<xdrproc_t>(e->proc), reinterpret_cast<char *>(rec));
    std::free(rec);
    return nullptr;
  }
  return rec;
}

/* Bytes written, 0 when the record does not encode into `room`. */
inline size_t Encode(const Entry *e, void *record, unsigned char *buf, size_t room) {
  if (e == nullptr) return 0;
  XDR x;
  xdrmem_create(&x, reinterpret_cast<char *>(buf), static_cast<u_int>(room), XDR_ENCODE);
  size_t used = e->proc(&x, record) ? xdr_getpos(&x) : 0;
  xdr_destroy(&x);
  return used;
}

inline void Release(const Entry *e, void *record) {
  if (e == nullptr || record == nullptr) return;
  xdr_free(reinterpret_cast<xdrproc_t>(e->proc), reinterpret_cast<char *>(record));
  std::free(record);
}

/* Decodes `in` and encodes the result again into `out`; false when either
 * way is refused. */
inline bool Reencode(const Entry *e, const std::vector<unsigned char> &in, std::vector<unsigned char> *out) {
  void *rec = Decode(e, in.data(), in.size());
  if (rec == nullptr) return false;
  out->assign(in.size() + 64, 0);
  size_t used = Encode(e, rec, out->data(), out->size());
  Release(e, rec);
  out->resize(used);
  return used != 0;
}

/* Reencode of the record the table names `name` (false when it has none). */
template <size_t N>
bool Reencode(const Entry (&table)[N], const std::string &name, const std::vector<unsigned char> &in,
              std::vector<unsigned char> *out) {
  return Reencode(Find(table, name), in, out);
}

}  // namespace peertable

#endif
