/*
 * Checks that GetField picks the n-th field of a line split at ";;" in the same way from a QString
 * and from its UTF-8 bytes. It also checks that GetFields, which fills three fields from n on in
 * one call, gives what three single GetField calls give.
 */
#include <gtest/gtest.h>

#include "common/get_field.h"

#include <algorithm>

namespace {

// One row of the table: n is the field asked for, and expected is the field's text, empty when the
// line has no such field.
struct FieldCase {
    const char* line;
    int n;
    const char* expected;
};

// Each case is read from the text and from its UTF-8 bytes, alone and as a run of
// fields: every way must give the same field.
TEST(GetField, ReadsFieldsAsDocumented) {
    // The rows pin down the rules: a ";;" is matched from the left, so "a;;;b" gives "a" and then
    // ";b". A negative n reads field 0. A field past the end, or after a trailing ";;", is empty.
    const FieldCase cases[] = {
        {"a;;b", 0, "a"},         {"a;;b", 1, "b"},         {"a;;b", 2, ""},
        {"a;;b", 7, ""},          {"a;;b;;", 2, ""},        {"a;;b;;", 3, ""},
        {"a;;;;c", 1, ""},        {"a;;;;c", 2, "c"},       {";;x", 0, ""},
        {";;x", 1, "x"},          {"a;;;b", 0, "a"},        {"a;;;b", 1, ";b"},
        {"a;;b", -1, "a"},        {"a;;b", -5, "a"},        {"whole", 0, "whole"},
        {"whole", 1, ""},         {"", 0, ""},              {"", 3, ""},
        {"p;;20240131;;91005;;12;;4;;9;;0", 6, "0"},
        {"p;;20240131;;91005;;12;;4;;9;;0", 1, "20240131"},
        {"\xE6\x97\xA5;;\xC3\x84;x;;", 1, "\xC3\x84;x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetField(QString::fromUtf8(c.line), c.n), QString::fromUtf8(c.expected))
            << "line \"" << c.line << "\" field " << c.n;
        EXPECT_EQ(GetField(QByteArrayView(c.line), c.n), QByteArrayView(c.expected))
            << "line \"" << c.line << "\" field " << c.n;
        QByteArrayView fields[3];
        GetFields(QByteArrayView(c.line), c.n, fields);
        // The run starts at max(n, 0) because a negative n reads field 0: for "a;;b" with n = -5
        // the three fields are "a", "b" and "".
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(fields[k], GetField(QByteArrayView(c.line), std::max(c.n, 0) + k))
                << "line \"" << c.line << "\" fields from " << c.n;
    }
}

TEST(GetField, KeepsNonAsciiText) {
    EXPECT_EQ(GetField(QString::fromUtf8("日本語;;ÄÖÜ"), 1), QString::fromUtf8("ÄÖÜ"));
}

}  // namespace
