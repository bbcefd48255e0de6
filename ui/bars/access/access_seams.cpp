// The installed accessibility seams of the bars.
#include "ui/bars/access/access_seams.h"

namespace bars {

namespace {

TdxBarAccessSeams*& Installed() {
    static TdxBarAccessSeams* seams = nullptr;
    return seams;
}

}  // namespace

TdxBarAccessSeams& BarAccessSeams() {
    static TdxBarAccessSeams defaults;
    return Installed() ? *Installed() : defaults;
}

void SetBarAccessSeams(TdxBarAccessSeams* seams) { Installed() = seams; }

}  // namespace bars
