/*
 * Reference encodings and decodings made by libtirpc, the system's ONC RPC
 * library, used by the tests as an independent oracle. The interface uses
 * plain types only, so the test files never see libtirpc's headers (whose
 * names overlap the runtime's own).
 */
#ifndef QZ_TESTS_RPC_ORACLE_TIRPC_H
#define QZ_TESTS_RPC_ORACLE_TIRPC_H

#include <cstdint>
#include <string>
#include <vector>

namespace oracle {

using Bytes = std::vector<unsigned char>;

Bytes Int(int32_t v);
Bytes UInt(uint32_t v);
Bytes Enum(int32_t v);
Bytes Bool(int32_t v);
Bytes Long(long v);
Bytes ULong(unsigned long v);
Bytes Short(int16_t v);
Bytes UShort(uint16_t v);
Bytes Char(char v);
Bytes UChar(unsigned char v);
Bytes Float(float v);
Bytes Double(double v);
Bytes Hyper(int64_t v);
Bytes UHyper(uint64_t v);
Bytes Opaque(const Bytes &v);
Bytes ByteString(const Bytes &v);
Bytes String(const std::string &v);
Bytes IntArray(const std::vector<int32_t> &v);
Bytes IntVector(const std::vector<int32_t> &v);
Bytes StringArray(const std::vector<std::string> &v);
/* Union with arm 1 = int, arm 2 = string, no default. */
Bytes Union(int32_t disc, int32_t intArm, const std::string &strArm);
Bytes OptionalInt(const int32_t *v);
Bytes NetObj(const Bytes &v);

/* Decoders: false when libtirpc refuses the bytes. */
bool DecodeString(const Bytes &in, std::string *out);
bool DecodeIntArray(const Bytes &in, std::vector<int32_t> *out);

/* Call and reply headers. */
struct Auth {
  int32_t flavor = 0;
  Bytes body;
};
struct Call {
  uint32_t xid = 0, prog = 0, vers = 0, proc = 0;
  Auth cred, verf;
};
struct Reply {
  uint32_t xid = 0;
  int32_t replyStat = 0;   // MSG_ACCEPTED / MSG_DENIED
  Auth verf;
  int32_t acceptStat = 0;
  uint32_t low = 0, high = 0;
  int32_t rejectStat = 0;
  int32_t why = 0;
  int32_t result = 0;      // an int result for SUCCESS
};
Bytes CallHdr(uint32_t xid, uint32_t prog, uint32_t vers);
Bytes CallMsg(const Call &c);
bool DecodeCallMsg(const Bytes &in, Call *out);
Bytes ReplyMsg(const Reply &r);
bool DecodeReplyMsg(const Bytes &in, Reply *out);
Bytes AuthNoneMarshal();

/* Record marking: each payload as counted bytes in one record, ended with
 * send-now. */
Bytes RecordsOut(const std::vector<Bytes> &payloads, uint32_t sendSize);
/* Reads `count` records of counted bytes from `stream`. */
bool RecordsIn(const Bytes &stream, uint32_t recvSize, size_t count, std::vector<Bytes> *out);

/* Error texts: libtirpc's text of a call status (clnt_sperrno), and of an
 * authentication reason as its clnt_sperror reports it after "why = ". */
std::string StatusText(int32_t status);
std::string AuthReasonText(int32_t reason);

}  // namespace oracle

#endif
