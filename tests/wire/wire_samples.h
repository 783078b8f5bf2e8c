/*
 * Sample records of every family, filled for protocol version 14 with
 * static data (encoding only reads them). Shared by the round-trip, prefix,
 * code-set and differential tests and the benchmark.
 */
#ifndef QZ_TESTS_WIRE_WIRE_SAMPLES_H
#define QZ_TESTS_WIRE_WIRE_SAMPLES_H

#include <cstddef>
#include <vector>

#include "rpc/xdr/xdr.h"
#include "wire/wire_records.h"

namespace wiretest {

struct Sample {
  const char *name;
  XdrProc proc;
  size_t size;             /* bytes of the record in memory */
  void (*fill)(void *rec); /* fills a zeroed record */
};

const std::vector<Sample> &Samples();

/* A value list holding one value of every data type (attachments in the
 * version-12 layout). */
void FillMixedValues(QzValueList *list);

}  // namespace wiretest

#endif
