/*
 * The public prototypes of the client library's XML entry points against
 * the XML library's own: the bridge passes the words between control record
 * and status list through unchanged, so each entry point must take exactly
 * its library function's parameters, less what the bridge adds (the parser
 * handle, the root flag, the call name). Checked at compile time, row by
 * row of the bridge's forwarder table.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "qzxml.h"
#include "session/xml_forwarders.h"

namespace {

template <class... T>
struct Types {};

template <class F>
struct ParamsOf;
template <class R, class... P>
struct ParamsOf<R (*)(P...)> {
  using type = Types<P...>;
  using result = R;
};

template <class L>
struct WithControl;
template <class... P>
struct WithControl<Types<P...>> {
  using type = Types<QZControlStruct *, P...>;
};

template <class L>
struct DropFirst;
template <class H, class... T>
struct DropFirst<Types<H, T...>> {
  using type = Types<T...>;
};

/* Drops the parameter at index 1 (the root flag) or 2 (the call name). */
template <class L>
struct DropSecond;
template <class A, class B, class... T>
struct DropSecond<Types<A, B, T...>> {
  using type = Types<A, T...>;
};
template <class L>
struct DropThird;
template <class A, class B, class C, class... T>
struct DropThird<Types<A, B, C, T...>> {
  using type = Types<A, B, T...>;
};

template <class L>
struct SecondIsByte : std::false_type {};
template <class A, class B, class... T>
struct SecondIsByte<Types<A, B, T...>> : std::is_same<B, unsigned char> {};

template <class L>
struct Count;
template <class... P>
struct Count<Types<P...>> : std::integral_constant<int, sizeof...(P)> {};

/* The parameters the entry point must have, from its library function's. */
template <XmlForward K, class Library>
struct Expected {
  using type = typename WithControl<Library>::type;
};
template <class Library>
struct Expected<XmlForward::kParser, Library> {
  using type = typename WithControl<typename DropFirst<Library>::type>::type;
};
template <class Library>
struct Expected<XmlForward::kRootFlag, Library> {
  using type = typename WithControl<typename DropSecond<Library>::type>::type;
};
template <class Library>
struct Expected<XmlForward::kNoCallName, Library> {
  using type = typename WithControl<typename DropThird<Library>::type>::type;
};

/* Forwarding kinds whose library function has a byte flag second. */
constexpr bool TakesFlag(XmlForward kind) {
  return kind == XmlForward::kByteFlag || kind == XmlForward::kRootFlag;
}

#define QZ_CHECK_ROW(api, function, count, kind)                                              \
  static_assert(std::is_same_v<ParamsOf<decltype(&api)>::result, int>, #api " returns int");   \
  static_assert(std::is_same_v<ParamsOf<decltype(&api)>::type,                                 \
                               Expected<XmlForward::kind,                                       \
                                        ParamsOf<decltype(&function)>::type>::type>,           \
                #api " takes the parameters of " #function);                                    \
  static_assert(Count<ParamsOf<decltype(&api)>::type>::value == (count) + 2,                   \
                #api " has its count of words");                                                \
  static_assert(!TakesFlag(XmlForward::kind) ||                                                \
                    SecondIsByte<ParamsOf<decltype(&function)>::type>::value,                   \
                #function " takes its flag as a byte");
QZ_XML_FORWARDERS(QZ_CHECK_ROW)
#undef QZ_CHECK_ROW

#define QZ_COUNT_ROW(api, function, count, kind) +1
constexpr int kForwarderRows = 0 QZ_XML_FORWARDERS(QZ_COUNT_ROW);
#undef QZ_COUNT_ROW

TEST(XmlLibrary, EveryEntryPointHasItsLibraryFunctionsPrototype) {
  // The checks above ran at compile time; the table covers every entry point.
  EXPECT_EQ(kForwarderRows, 47);
}

}  // namespace
