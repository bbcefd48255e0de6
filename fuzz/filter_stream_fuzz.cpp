// Fuzz target of the filter criteria's binary form (also the body of the
// filter control's .flt files): any bytes are read into criteria with a few
// fields; what was read must show as text and be written back. Only a read
// error may come out of reading and showing; evaluating may refuse to
// compare a record's value with a condition's.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/streams.h"
#include "ui/data/filter/tests/test_criteria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using platform::Variant;
  data::test::TestCriteria criteria;
  criteria.AddField(1, "Name", {}, {Variant("Смирнов"), Variant("Jones")});
  criteria.AddField(2, "Age", {}, {Variant(40), Variant(5)});
  criteria.AddField(3, "", "Third", {Variant::Null(), Variant(1.5)});
  criteria.SetStreamVersion(3);

  platform::TStringStream stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    criteria.ReadBinary(stream);
  } catch (const platform::EReadError&) {
    return 0;
  }
  (void)criteria.CaptionText();
  (void)criteria.ExpressionText();
  for (int record = 0; record < 2; ++record) {
    try {
      (void)criteria.EvaluateRecord(record);
    } catch (const platform::Exception&) {
    }
  }
  platform::TStringStream written;
  criteria.WriteBinary(written, 0);
  return 0;
}
