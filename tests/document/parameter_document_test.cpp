// The [Parameters] section: what a document keeps, what a bad entry costs, and that a document
// without the section stays as it is.

#include "document/parameter_document.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document_schema.h"
#include "document/same_document.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

// CRLF lines with no [Parameters] section; it serves both as the file to leave untouched and as a
// baseline for detecting change.
constexpr const char* kDocumentWithoutParameters =
    "[window]\r\nXmin=-5\r\nXmax=5\r\n[FunctInput]\r\nFunction01=2x\r\n[FunctEnabled]\r\nF0=1\r\n";

TEST(ParameterDocument, RoundTrip) {
    testing::TempFolder folder;
    const IniFile file(folder.file("temp.tmp"));
    const std::vector<Parameter> parameters = {
        {"k", 2, -5, 5, 0.1}, {"b2", -0.25, -1, 1, 0.05}, {"w", 1e-7, 0, 1e6, 3}};
    ASSERT_TRUE(WriteParameters(file, parameters));
    const ParameterLoad load = ReadParameters(file);
    EXPECT_TRUE(load.problems.empty());
    ASSERT_EQ(load.parameters.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(load.parameters[i].name, parameters[i].name);
        EXPECT_EQ(load.parameters[i].value, parameters[i].value);
        EXPECT_EQ(load.parameters[i].min, parameters[i].min);
        EXPECT_EQ(load.parameters[i].max, parameters[i].max);
        EXPECT_EQ(load.parameters[i].step, parameters[i].step);
    }
    // Fewer parameters: the entries beyond are no entries any more.
    ASSERT_TRUE(WriteParameters(file, {parameters[2]}));
    const ParameterLoad fewer = ReadParameters(file);
    ASSERT_EQ(fewer.parameters.size(), 1u);
    EXPECT_EQ(fewer.parameters[0].name, "w");
    // Index 0 addresses the parameter that ReadParameters returns first.
    ASSERT_TRUE(WriteParameterValue(file, 0, 0.75));
    EXPECT_EQ(ReadParameters(file).parameters[0].value, 0.75);
}

// Entry 1 stores only a Value, so its Min, Max and Step come from the defaults checked below.
// Entries 2 to 7 are each dropped with one problem. Entry 8's value " -1.5 " is trimmed and kept.
TEST(ParameterDocument, BadEntriesAreLeftOutAndReported) {
    testing::TempFolder folder;
    const std::string path = folder.file("temp.tmp");
    testing::WriteBytes(path,
                        "[Parameters]\r\n"
                        "Name1=k\r\nValue1=2\r\n"          // good; the rest of its keys default
                        "Name2=K\r\nValue2=1\r\n"          // the same name in other letters
                        "Name3=sin\r\n"                    // a function
                        "Name4=b\r\nMin4=3\r\nMax4=1\r\n"  // Min above Max
                        "Name5=c\r\nValue5=two\r\n"        // not a number
                        "Name6=2d\r\n"                     // not a name
                        "Name7=d\r\nStep7=0\r\n"           // no step
                        "Name8=w\r\nValue8= -1.5 \r\nMin8=-2\r\nMax8=2\r\nStep8=0.5\r\n");
    const ParameterLoad load = ReadParameters(IniFile(path));
    ASSERT_EQ(load.parameters.size(), 2u);
    EXPECT_EQ(load.parameters[0].name, "k");
    EXPECT_EQ(load.parameters[0].value, 2);
    EXPECT_EQ(load.parameters[0].min, -5);
    EXPECT_EQ(load.parameters[0].max, 5);
    EXPECT_EQ(load.parameters[0].step, 0.1);
    EXPECT_EQ(load.parameters[1].name, "w");
    EXPECT_EQ(load.parameters[1].value, -1.5);
    // Problems come in entry order, each starting with the offending key and its text.
    ASSERT_EQ(load.problems.size(), 6u);
    const char* named[] = {"Name2=K", "Name3=sin", "Name4=b", "Value5=two", "Name6=2d", "Name7=d"};
    // rfind with position 0 only matches at the start, so this is a prefix test.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(load.problems[i].rfind(named[i], 0), 0u) << load.problems[i];
}

TEST(ParameterDocument, ADocumentWithoutTheSectionIsNotTouched) {
    testing::TempFolder folder;
    const std::string path = folder.file("temp.tmp");
    testing::WriteBytes(path, kDocumentWithoutParameters);
    const IniFile file(path);
    EXPECT_TRUE(ReadParameters(file).parameters.empty());
    EXPECT_TRUE(ReadParameters(file).problems.empty());
    // An empty list must not add an empty section header or rewrite line ends.
    ASSERT_TRUE(WriteParameters(file, {}));
    EXPECT_EQ(testing::ReadBytes(path), kDocumentWithoutParameters);
}

// A parameter added, changed or removed is a change of the document (an undo step).
TEST(ParameterDocument, ChangesAreChangesOfTheDocument) {
    testing::TempFolder folder;
    const std::string path = folder.file("temp.tmp");
    testing::WriteBytes(path, kDocumentWithoutParameters);
    const IniFile file(path);
    // Adding the section's first parameter must count as a change.
    ASSERT_TRUE(WriteParameters(file, {{"k", 1, -5, 5, 0.1}}));
    const std::string one = testing::ReadBytes(path);
    EXPECT_FALSE(SameWorkingDocument(kDocumentWithoutParameters, one));
    // Changing one value, with no entry added or removed, also counts.
    ASSERT_TRUE(WriteParameterValue(file, 0, 2));
    EXPECT_FALSE(SameWorkingDocument(one, testing::ReadBytes(path)));
}

}  // namespace
}  // namespace qv
