/*
 * The byte-order helpers live in the bottom layer now (base/byte_order.h);
 * this name is kept only so that code written against the old path still
 * builds. New code includes base/byte_order.h.
 */
#ifndef QZ_CRYPTO_BYTE_ORDER_H
#define QZ_CRYPTO_BYTE_ORDER_H

#include "base/byte_order.h"

#endif
