/*
 * What the load of the bridge sets up beyond the 16 member tables: the
 * hand-written peers' member caches and further peer classes that other
 * parts of the bridge add. A part adds its classes with QZJNI_LOAD_HOOK in
 * one of its own source files; JNI_OnLoad resolves them (in `order`, then
 * in the order they were added) after the 16 tables and the hand-written
 * peers have resolved, and JNI_OnUnLoad cleans them in reverse.
 *
 *   QZJNI_LOAD_HOOK(MyPeers, 100, &ResolveMyPeers, &CleanMyPeers, false);
 *
 * A hook with `required` true fails the load (-1) when it returns false;
 * otherwise its result is not checked (as for the hand-written peers).
 */
#ifndef QZ_JNI_RUNTIME_LOAD_HOOKS_H
#define QZ_JNI_RUNTIME_LOAD_HOOKS_H

#include <cstddef>

#include "jni_env.h"

QZJNI_BEGIN

struct LoadHook {
  const char *name;
  int order;
  bool (*resolve)();
  void (*clean)();
  bool required;
};

/* Adds a hook (before the load; the registrar below does it while the
 * library's objects are initialised). */
void AddLoadHook(const LoadHook &hook);
/* The hooks in load order. */
const LoadHook *LoadHooks(size_t *count);

struct LoadHookRegistrar {
  explicit LoadHookRegistrar(const LoadHook &hook) { AddLoadHook(hook); }
};

#define QZJNI_LOAD_HOOK(name, order, resolve, clean, required) \
  static ::qzjni::LoadHookRegistrar qzjni_load_hook_##name({#name, order, resolve, clean, required})

QZJNI_END

#endif
