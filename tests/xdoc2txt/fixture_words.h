// The fixtures under tests/xdoc2txt/fixtures and the words each one must give: the
// tests of the parsers and of the whole program check them the same way.
#pragma once

#include <string>
#include <vector>

namespace xdoc2txt_testing {

struct FixtureExpectation {
    std::string file;
    std::vector<std::string> words;      // each must appear in the text, as UTF-8
    std::vector<std::string> forbidden;  // markup and hidden content that must not
};

// Full path of a fixture.
std::string FixturePath(const std::string& file);

// Every fixture with text, by format.
const std::vector<FixtureExpectation>& FixtureExpectations();

// Checks one text against its expectation; returns the faults found, "" if none.
std::string CheckText(const FixtureExpectation& expectation, const std::string& text);

}  // namespace xdoc2txt_testing
