// Fuzz target of the property filer's reader: any bytes are skipped value by
// value, read as the properties of an object and as a collection. Only a
// read error may come out.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rtl/collection.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"

namespace {

using namespace platform;

// One property for each kind of typed read, so input that names one of them reaches ReadInteger,
// ReadString, ReadFloat or ReadBoolean. The target never writes; the second function of each pair
// only completes the definition.
class TFuzzSettings : public Derive<TFuzzSettings, TPersistent> {
public:
  std::int64_t number = 0;
  std::string text;
  double scale = 0;
  bool flag = false;

  void DefineProperties(TFiler* filer) override {
    filer->DefineProperty(
        "Number", [this](TReader& r) { number = r.ReadInteger(); },
        [this](TWriter& w) { w.WriteInteger(number); }, true);
    filer->DefineProperty(
        "Text", [this](TReader& r) { text = r.ReadString(); }, [this](TWriter& w) { w.WriteString(text); }, true);
    filer->DefineProperty(
        "Scale", [this](TReader& r) { scale = r.ReadFloat(); }, [this](TWriter& w) { w.WriteFloat(scale); }, true);
    filer->DefineProperty(
        "Flag", [this](TReader& r) { flag = r.ReadBoolean(); }, [this](TWriter& w) { w.WriteBoolean(flag); }, true);
  }
};

class TFuzzItem : public Derive<TFuzzItem, TCollectionItem> {
public:
  using Derive::Derive;
  std::string caption;
  void DefineProperties(TFiler* filer) override {
    filer->DefineProperty(
        "Caption", [this](TReader& r) { caption = r.ReadString(); },
        [this](TWriter& w) { w.WriteString(caption); }, true);
  }
};

// Writing leaves the position at the end, so it is set back to 0 for the reader. Empty input skips
// the write, as its data pointer may be null.
void Fill(TMemoryStream& stream, const std::uint8_t* data, std::size_t size) {
  if (size) stream.WriteBuffer(data, static_cast<std::int64_t>(size));
  stream.SetPosition(0);
}

}  // namespace

// Each pass has its own stream and reader, so a read error in one does not keep the next from
// seeing the whole input. Any other exception escapes and fails the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    TMemoryStream stream;
    Fill(stream, data, size);
    TReader reader(stream);
    // Input may hold several values in a row. Each skip has to move forward or throw, or this loop
    // would not end.
    try {
      while (stream.Position() < stream.Size()) reader.SkipValue();
    } catch (const EReadError&) {
    }
  }
  {
    TMemoryStream stream;
    Fill(stream, data, size);
    TReader reader(stream);
    TFuzzSettings settings;
    try {
      reader.ReadProperties(&settings);
    } catch (const EReadError&) {
    }
  }
  {
    TMemoryStream stream;
    Fill(stream, data, size);
    TReader reader(stream);
    TCollection items(ClassOf<TFuzzItem>());
    try {
      reader.ReadCollection(&items);
    } catch (const EReadError&) {
    }
  }
  return 0;
}
