// The installed seams of the bars.
#include "ui/bars/core/bar_seams.h"

namespace bars {

namespace {

TdxBarSeams& Defaults() {
    static TdxBarSeams defaults;
    return defaults;
}

TdxBarSeams* installed = nullptr;

}  // namespace

TdxBarSeams& BarSeams() { return installed ? *installed : Defaults(); }

void SetBarSeams(TdxBarSeams* seams) { installed = seams; }

}  // namespace bars
