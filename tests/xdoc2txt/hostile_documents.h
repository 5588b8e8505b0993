// Crafted documents made at test time, small on disk: a fixture package with one part
// replaced (an entity bomb, a part of more than 100 MB that compresses to little) and a
// PDF whose page draws its text a million times.
#pragma once

#include <string>
#include <vector>

namespace xdoc2txt_testing {

// Copies the zip package at from to to, with the part named part holding content
// (compressed fast: the content of a huge part repeats itself).
void WritePackageWithPart(const std::string& from, const std::string& to, const std::string& part,
                          const std::string& content);

// XML that declares an entity of about a kB and refers to it thousands of times inside
// the element open ... close. bomb is the word the entity repeats. The entity stays below
// the limit that QXmlStreamReader itself puts on one entity's expansion (about 4 kB),
// which would otherwise stop the reading before the converter's own guard is put to use.
std::string EntityBombXml(const std::string& open, const std::string& close,
                          const std::string& bomb);

// A PDF file of the given objects (numbered from 1, the first the catalog) with its
// cross-reference table and trailer.
std::string PdfOfObjects(const std::vector<std::string>& objects);

// A two-page PDF: page one says firstWord, page two draws bombWord a million times
// through nested forms.
std::string PageBombPdf(const std::string& firstWord, const std::string& bombWord);

}  // namespace xdoc2txt_testing
