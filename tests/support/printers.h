#pragma once

// How a failing test shows the game's values: Persian text as text (with its
// code points when short, since ye, kaf and their look-alikes cannot be told
// apart by eye) rather than as a list of bytes or escapes, and a Byte as the
// number it holds rather than as a character. Every test file sees this
// header first (tests/CMakeLists.txt), so that all of them print alike.

#include <gtest/gtest-printers.h>

#include <ostream>
#include <string>
#include <string_view>

namespace quorindale {

// "آرمان" (U+0622 U+0631 U+0645 U+0627 U+0646)
void printText(std::u16string_view text, std::ostream* os);
// 'ب' (U+0628)
void printLetter(char16_t letter, std::ostream* os);

} // namespace quorindale

// GoogleTest prints a value through its UniversalPrinter; for types of the
// standard library that is the place to say how.
namespace testing::internal {

template <>
class UniversalPrinter<std::u16string> {
public:
    static void Print(const std::u16string& text, std::ostream* os) { quorindale::printText(text, os); }
};

template <>
class UniversalPrinter<std::u16string_view> {
public:
    static void Print(std::u16string_view text, std::ostream* os) { quorindale::printText(text, os); }
};

template <>
class UniversalPrinter<char16_t> {
public:
    static void Print(char16_t letter, std::ostream* os) { quorindale::printLetter(letter, os); }
};

// Byte (model/value_types.h) is an unsigned char: a count, an index, a position.
template <>
class UniversalPrinter<unsigned char> {
public:
    static void Print(unsigned char value, std::ostream* os) { *os << static_cast<unsigned>(value); }
};

} // namespace testing::internal
