/*
 * Message numbers of the complex-entry mapping that the message catalog
 * does not name yet.
 */
#ifndef QZXML_ENTRIES_COMPLEX_MESSAGES_H
#define QZXML_ENTRIES_COMPLEX_MESSAGES_H

constexpr int kMsgCompressFailed = 8936;        /* attachment data not compressed */
constexpr int kMsgMappingElementMissing = 8961; /* a required element is missing */
constexpr int kMsgInputElementUnmapped = 8962;  /* no mapping node for an element */
constexpr int kMsgTooManyEntries = 8963;        /* more entries than maxOccurs */
constexpr int kMsgTooFewEntries = 8964;         /* fewer entries than minOccurs */
constexpr int kMsgMappingNodeUnexpected = 8966; /* a mapping node of another kind */
constexpr int kMsgMappingAttributeMissing = 8967;
constexpr int kMsgInputAttributeMissing = 8969; /* a required attribute is missing */
constexpr int kMsgFixedTextDiffers = 9132;      /* input differs from the fixed text */

#endif
