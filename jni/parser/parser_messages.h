/*
 * Message numbers the bridge's parsers return.
 */
#ifndef QZ_JNI_PARSER_PARSER_MESSAGES_H
#define QZ_JNI_PARSER_PARSER_MESSAGES_H

namespace qz::jni {

constexpr int kErrNoMemoryNode = 154;    /* no memory for a node or a quoted text */
constexpr int kErrNoMemory = 300;        /* no memory for a word or a value */
constexpr int kErrBadRelOp = 144;        /* a relational operation of no known kind */
constexpr int kErrDivideByZero = 350;    /* a decimal divided by zero */
constexpr int kErrCurrencyText = 982;    /* a currency literal that is not one */
constexpr int kErrQuoteOpen = 1580;      /* a quoted text has no closing quote */
constexpr int kErrUnexpected = 1581;     /* unexpected text */
constexpr int kErrOperatorExpected = 1582;
constexpr int kErrRelOpExpected = 1583;
constexpr int kErrOperandExpected = 1584;
constexpr int kErrTooManyParens = 1585;
constexpr int kErrParenOpen = 1586;
constexpr int kErrNotAField = 1587;
constexpr int kErrBadAlias = 1588;
constexpr int kErrTooDeep = 1591;        /* the tree would nest deeper than kMaxTreeDepth */
constexpr int kErrNumberRange = 1592;    /* an integer beyond 32 bits */
/* Values the printers have no text for that reads back as the same value. */
constexpr int kErrUnprintableTime = 1593;      /* a date and time */
constexpr int kErrUnprintableDate = 1594;      /* a date */
constexpr int kErrUnprintableTimeOfDay = 1595; /* a time of day */
constexpr int kErrUnprintableNumber = 1596;    /* a real or decimal */
constexpr int kErrUnprintableIn = 1597;        /* an IN comparison */
constexpr int kErrUnprintableText = 1598;      /* a text that would read back as another value */
constexpr int kErrBadTime = 1590;        /* a time or time-of-day text not accepted */
constexpr int kErrTooManyArguments = 2299;
constexpr int kErrAssignQualifier = 2320; /* the qualification of a set-fields assignment */
constexpr int kErrRealText = 2321;       /* a real number with characters left */
constexpr int kErrIntegerText = 2322;    /* an integer with characters left; an unknown SQL field */
constexpr int kErrArithToEnum = 2323;    /* arithmetic assigned to an enumeration */
constexpr int kErrProcessOrDde = 2341;   /* a malformed $PROCESS$ or $DDE$ text */
constexpr int kErrIntegerRange = 2349;   /* an integer beyond 32 bits */
constexpr int kErrXPath = 2350;          /* XPATH is not accepted */
constexpr int kErrTwoSeparators = 8735;  /* a number with two decimal separators */
constexpr int kErrBadDecimal = 8735;     /* a decimal operand that is missing or no digit text */
constexpr int kErrDecimalDoesNotFit = 8736; /* a decimal text that does not fit its digits */
constexpr int kErrNoContext = 8747;      /* no parser context in the thread */

}  // namespace qz::jni

#endif
