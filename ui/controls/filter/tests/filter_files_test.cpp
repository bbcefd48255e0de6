// Filter files: the version-3 stream with nothing around it, links found
// by name in any case, and loading and saving that either succeed whole or
// leave rows, criteria and the old file exactly as they were.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

#include "platform/rtl/streams.h"
#include "ui/controls/filter/tests/filter_fixture.h"
#include "ui/editors/filter_operators.h"

namespace controls::testing {
namespace {

using platform::Variant;

// Saves and loads filters through a control whose criteria cover a plain condition, a range, a
// Null and a list inside nested groups. Each test notes the rows with Dump and the criteria with
// CriteriaBytes, performs a load or save, and compares both afterwards, because rows and criteria
// could change separately. Failures are provoked with renamed columns, a malformed range, damaged
// bytes, an invalid open editor and a file size limit. The expected result is then the state noted
// before.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is closed when the statement ends and the bytes are in the file
// on return. Earlier content is replaced.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class FilterFileTest : public FilterTest {
protected:
    void SetUp() override {
        FilterTest::SetUp();
        auto* root = view->criteria.TopGroup();
        view->criteria.AddCondition(nullptr, name, "Ann", Variant(std::string("Ann")), data::foLike);
        auto* group = root->AddGroup(data::TcxFilterGroupOperator::Or);
        view->criteria.AddCondition(group, count, "3;9", Variant::ArrayOf({Variant(3), Variant(9)}), data::foBetween);
        view->criteria.AddCondition(group, city, "blank", Variant::Null(), data::foNotEqual);
        view->criteria.AddCondition(nullptr, city, "Omsk;Tver",
                                    Variant::ArrayOf({Variant(std::string("Omsk")), Variant(std::string("Tver"))}),
                                    data::foInList);
        // Made last, so the view's criteria are complete when the control is linked to them.
        control = MakeControl();
    }
    TcxFilterControl* control = nullptr;
    // The dump of the criteria built in SetUp. The OR list is the row "1 G 1" with its two
    // conditions at depth 2; the City list that follows is back at depth 1, directly in the root.
    const std::string saved =
        "0 G 0\n1 C Name like [Ann]\n1 G 1\n2 C Count between [3|9]\n2 C City is not blank [<empty>]\n"
        "1 C City in [Omsk|Tver]\n";
};

TEST_F(FilterFileTest, AFileIsTheVersionThreeStreamAndLoadsBack) {
    const std::string path = TempPath("round.flt");
    control->SaveToFile(path);
    const std::string own = CriteriaBytes(control->Criteria());
    const std::string bytes = ReadFile(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    platform::TMemoryStream stream;
    control->Criteria()->StoreToStream(stream);
    EXPECT_EQ(bytes, std::string(stream.Bytes().begin(), stream.Bytes().end()));
    control->ClearAll();
    control->LoadFromFile(path);
    EXPECT_EQ(Dump(control), saved);
    EXPECT_EQ(CriteriaBytes(control->Criteria()), own);
}

TEST_F(FilterFileTest, AColumnNamedInOtherCaseIsFoundByName) {
    const std::string path = TempPath("case.flt");
    control->SaveToFile(path);
    city->name = "CITY";
    // The file holds ID 3 for this column, so the changed ID rules out a match by ID and leaves
    // only the name, which differs in case. The dump prints captions and is not affected.
    city->id = 30;
    control->ClearAll();
    control->LoadFromFile(path);
    EXPECT_EQ(Dump(control), saved);
}

TEST_F(FilterFileTest, AMissingColumnFailsNamingTheFileAndChangesNothing) {
    const std::string path = TempPath("missing.flt");
    control->SaveToFile(path);
    control->ClearAll();
    // Gives the control a row of its own, so that "nothing changed" can be told from "everything
    // was cleared".
    control->AddCondition(nullptr);
    // Neither the name nor the ID in the file fits a column now. The state is noted only after
    // this change, so the renaming itself cannot show up as a difference.
    city->name = "Town";
    city->id = 30;
    const std::string rows = Dump(control);
    const std::string criteria = CriteriaBytes(control->Criteria());
    try {
        control->LoadFromFile(path);
        ADD_FAILURE() << "loaded";
    } catch (const editors::EcxFilterControlError& e) {
        EXPECT_NE(std::string(e.what()).find("Can't build filter from source"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
    EXPECT_EQ(Dump(control), rows);
    EXPECT_EQ(CriteriaBytes(control->Criteria()), criteria);
}

TEST_F(FilterFileTest, ARangeWithoutTwoValuesIsRefused) {
    data::test::TestCriteria other;
    // ID and name match the view's Count column, so the link can be found and the load has to fail
    // on the value: a range operator with the single value 3 instead of an array of two.
    other.AddField(2, "Count");
    other.SetStreamVersion(3);
    other.AddCondition(nullptr, other.fields[0].get(), "3", Variant(3), data::foBetween);
    platform::TMemoryStream stream;
    other.StoreToStream(stream);
    // Writing leaves the position at the end, where a load would find nothing to read.
    stream.SetPosition(0);
    const std::string rows = Dump(control);
    EXPECT_THROW(control->LoadFromStream(stream), editors::EcxFilterControlError);
    EXPECT_EQ(Dump(control), rows);
}

TEST_F(FilterFileTest, EveryPrefixAndEveryChangedByteLoadsWholeOrChangesNothing) {
    platform::TMemoryStream stream;
    control->SaveToStream(stream);
    const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
    control->ClearAll();
    control->AddCondition(nullptr);
    const std::string rows = Dump(control);
    const std::string criteria = CriteriaBytes(control->Criteria());
    // Accepts two outcomes. A refused load must leave the noted state, which then serves the next
    // attempt as it is; a successful one is checked and the starting state rebuilt. An exception
    // outside platform::Exception escapes and fails the test.
    const auto tryLoad = [&](const std::string& data) {
        platform::TMemoryStream damaged;
        damaged.Write(data.data(), static_cast<std::int64_t>(data.size()));
        damaged.SetPosition(0);
        try {
            control->LoadFromStream(damaged);
        } catch (const platform::Exception&) {
            EXPECT_EQ(Dump(control), rows);
            EXPECT_EQ(CriteriaBytes(control->Criteria()), criteria);
            return;
        }
        // A load that succeeded leaves the rows of its criteria.
        const std::string loaded = Dump(control);
        control->RowsFromCriteria();
        EXPECT_EQ(Dump(control), loaded);
        control->ClearAll();
        control->AddCondition(nullptr);
    };
    // Lengths from 0 to one byte short of the whole stream.
    for (std::size_t length = 0; length < bytes.size(); ++length) tryLoad(bytes.substr(0, length));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // XOR with a nonzero value always alters the byte: the lowest bit, the highest bit, or all
        // of them. A byte 0x03 becomes 0x02, 0x83 and 0xFC.
        for (unsigned char change : {0x01, 0x80, 0xFF}) {
            std::string data = bytes;
            data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ change);
            tryLoad(data);
        }
    }
}

TEST_F(FilterFileTest, AFailedSaveLeavesTheOldFileByteForByte) {
    const std::string path = TempPath("kept.flt");
    WriteFile(path, "old filter bytes");
    // An invalid value in the open editor.
    control->AddCondition(nullptr);
    auto* condition = static_cast<TcxConditionViewInfo*>(control->Rows().back());
    // Item 1 is the integer column Count, so the "abc" typed below cannot become its value. The
    // save has to find this out before it touches the file.
    condition->SetItem(1);
    condition->SetOperator(editors::fcoEqual);
    control->SetFocusedPart(fcpValue, 0);
    control->SetFocus();
    control->ShowValueEditor(0, 0);
    Type("abc");
    EXPECT_THROW(control->SaveToFile(path), editors::EcxFilterControlError);
    EXPECT_EQ(ReadFile(path), "old filter bytes");
    // Closes the editor without taking the text, so the next save can get as far as writing.
    control->HideValueEditor(false);

    // A write that fails half-way: files may not grow beyond 8 bytes.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process. Ignored, it lets the write past the limit return an
    // error, which the save can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(control->SaveToFile(path), platform::Exception);
    // The limit holds for the whole process, so it is lifted before anything else is written.
    // EXPECT_THROW goes on after a failure, so this line is reached either way.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(ReadFile(path), "old filter bytes");

    EXPECT_THROW(control->SaveToFile(TempPath("no/such/folder/x.flt")), platform::Exception);
}

}  // namespace
}  // namespace controls::testing
