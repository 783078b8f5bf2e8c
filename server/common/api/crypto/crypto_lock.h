/*
 * Process-wide locks of the transport-security code: critical sections
 * (statically initialised, so no start-up step is needed), taken for the
 * length of a scope with the library's lock guard.
 */
#ifndef QZ_CRYPTO_CRYPTO_LOCK_H
#define QZ_CRYPTO_CRYPTO_LOCK_H

#include "base/qz_lock.h"

using CryptoLockGuard = qz::LockGuard;

#endif
