// The demo's control: a timetable of stops and trips drawn cell by cell by a
// library control, scrolled a row or a column at a time with its own bars
// and with the arrow, page, Home and End keys.
#pragma once

#include "ui/foundation/controls/control.h"

namespace demo {

class TTimetable : public platform::Derive<TTimetable, foundation::TcxControl> {
public:
    static constexpr int kRows = 60, kColumns = 24;
    static constexpr int kRowHeight = 20, kColumnWidth = 64, kHeaderWidth = 110;

    explicit TTimetable(platform::TComponent* owner);
    int TopRow() const { return topRow_; }
    int LeftColumn() const { return leftColumn_; }
    void Scroll(foundation::TScrollBarKind kind, foundation::TScrollCode code, int& position) override;

protected:
    void InitScrollBarsParameters() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void Paint() override;

private:
    int VisibleRows();
    int VisibleColumns();
    int topRow_ = 0, leftColumn_ = 0;
};

}  // namespace demo
