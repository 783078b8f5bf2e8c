/*
 * Member tables of the shared replies (wire_call_shared.h). The one-buffer
 * reply carries its buffer between the guards, so an export text or a
 * file's contents arrive as the server sent them.
 */
#include "wire/wire_call_shared.h"

#include <cstddef>

#include "wire/wire_codec.h"

using qz::wire::Member;

namespace {

#define QZW_SHARED_TABLES(N, Control)                                             \
  const Member kStatusOnly##N[] = {                                               \
      QZW_REC(QzStatusOnly##N##Out, control, xdr_##Control),                      \
      QZW_REC(QzStatusOnly##N##Out, status, xdr_QzStatusList6),                   \
  };                                                                              \
  const Member kStatusBuffer##N[] = {                                             \
      QZW_REC(QzStatusBuffer##N##Out, control, xdr_##Control),                    \
      QZW_GUARD_ON,                                                               \
      QZW_TEXT(QzStatusBuffer##N##Out, outputBuf, QZW_NONE),                      \
      QZW_GUARD_OFF,                                                              \
      QZW_REC(QzStatusBuffer##N##Out, status, xdr_QzStatusList6),                 \
  };
QZW_SHARED_TABLES(6, QzControlStruct6)
QZW_SHARED_TABLES(11, QzControlStruct11)
QZW_SHARED_TABLES(12, QzControlStruct12)
#undef QZW_SHARED_TABLES

}  // namespace

QZW_RECORD(QzStatusOnly6Out, kStatusOnly6)
QZW_RECORD(QzStatusOnly11Out, kStatusOnly11)
QZW_RECORD(QzStatusOnly12Out, kStatusOnly12)
QZW_RECORD(QzStatusBuffer6Out, kStatusBuffer6)
QZW_RECORD(QzStatusBuffer11Out, kStatusBuffer11)
QZW_RECORD(QzStatusBuffer12Out, kStatusBuffer12)
