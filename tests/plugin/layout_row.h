/*
 * One row of a layout table: a record's name without its prefix, its size
 * and alignment in memory (0 where the side has no such record), and on
 * rpcgen's side whether a counted member sits in a wrapper structure of
 * its own (gen_layouts.py).
 */
#ifndef QZ_TESTS_PLUGIN_LAYOUT_ROW_H
#define QZ_TESTS_PLUGIN_LAYOUT_ROW_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif
struct LayoutRow {
  const char *name;
  size_t size;
  size_t align;
  int wrapped;
};
#ifdef __cplusplus
}
#endif

#endif
