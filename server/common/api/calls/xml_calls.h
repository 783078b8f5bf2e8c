/*
 * Test seam of the XML entry calls: the key text their input documents are
 * encrypted under comes from the library's settings (the installation key
 * text); a test may replace it to drive the encryption's failure.
 */
#ifndef QZ_CALLS_XML_CALLS_H
#define QZ_CALLS_XML_CALLS_H

namespace qz::calls {

/* Null restores the setting. The text is copied (at most 30 characters). */
void SetXmlKeyTextForTest(const char *keyText);

}  // namespace qz::calls

#endif
