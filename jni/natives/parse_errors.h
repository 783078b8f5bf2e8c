/*
 * The text that tells a Java caller where a qualification or assignment
 * text failed to parse: "<label> <position> (<excerpt>)".
 */
#ifndef QZ_JNI_NATIVES_PARSE_ERRORS_H
#define QZ_JNI_NATIVES_PARSE_ERRORS_H

#include <string>

#include "jni_env.h"

QZJNI_BEGIN

/* Longest excerpt, and how far before the failure a long text's excerpt
 * starts. */
constexpr size_t kExcerptBytes = 127;
constexpr int kExcerptLead = 32;
constexpr size_t kParseErrorTextBytes = 255;

/* The label is the catalog's text of message 5019 of set 2, else
 * "position". A text shorter than 128 bytes is shown whole with the
 * offset; else the first 127 bytes with the offset when it is at most 32,
 * else 127 bytes from 32 before the offset, with position 32. Excerpts
 * hold whole UTF-8 characters; the result is cut to 255 bytes. */
std::string ParseErrorText(const char *text, int offset);

/* Where the C text `chars` read from the Java text `text` ends early, cut
 * by a U+0000 of the Java text: its byte offset (the end of `chars`), or
 * -1 when the Java text holds no U+0000 (or is no String). What follows
 * such a character never reaches the parser, so a caller refuses it. */
int CutOffset(jobject text, const char *chars);

QZJNI_END

#endif
