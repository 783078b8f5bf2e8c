/*
 * A program that calls the C library's strnlen and links the client
 * library (through qzapi.pc): its link must bind strnlen to the C library,
 * so that the program needs no private version node of the client library.
 */
#define _POSIX_C_SOURCE 200809L /* strnlen */
#include <stdio.h>
#include <string.h>

#include <qzapi.h>

int main(int argc, char **argv) {
  QZStatusList status = {0, NULL};
  size_t length = strnlen(argc > 0 ? argv[0] : "", 3);
  FreeQZStatusList(&status, QZ_FALSE);
  printf("strnlen: %lu\n", (unsigned long)length);
  return length == 3 ? 0 : 1;
}
