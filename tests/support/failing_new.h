/*
 * A replacement of the global operator new for tests that make a std::
 * container's allocation fail: linking support/failing_new.cpp into a test
 * program replaces operator new and delete there (the library's code
 * included). Until armed, every request is served.
 */
#ifndef QZ_TESTS_SUPPORT_FAILING_NEW_H
#define QZ_TESTS_SUPPORT_FAILING_NEW_H

namespace qzt {

/* The n-th operator new from now throws std::bad_alloc (0: none). */
void FailNewAt(long n);

}  // namespace qzt

#endif
