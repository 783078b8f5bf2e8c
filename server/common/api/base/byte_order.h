/*
 * Little-endian 32-bit fields of the transport formats (compressed-data
 * header and trailer, protected-text blocks), read and written byte by byte
 * so that neither the host's byte order nor alignment matters.
 */
#ifndef QZ_BASE_BYTE_ORDER_H
#define QZ_BASE_BYTE_ORDER_H

#include <cstdint>

namespace qzcrypto {

inline void PutLe32(unsigned char *out, uint32_t value) {
  out[0] = static_cast<unsigned char>(value);
  out[1] = static_cast<unsigned char>(value >> 8);
  out[2] = static_cast<unsigned char>(value >> 16);
  out[3] = static_cast<unsigned char>(value >> 24);
}

inline uint32_t GetLe32(const unsigned char *in) {
  return static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) |
         (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[3]) << 24);
}

}  // namespace qzcrypto

#endif
