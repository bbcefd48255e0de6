// The fare matrices of the route editors: opening a 63-stop extended
// intercity route to its window painted on the screen against its parts
// timed apart (loading the file, computing its 1,953 fare cells, one paint
// of the same window); a full repaint of the matrix against filling and
// writing the same cells with FillRect and DrawText; and shaping a matrix
// from 2 to 63 stops in one update against building the 63-stop matrix
// directly, and how shaping grows from 20 stops to 63. Built, never run as
// a test.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/form_prigorod.h"
#include "app/form_prigorod_m.h"
#include "app/march_forms.h"
#include "app/startup.h"
#include "bench/app/bench_route.h"
#include "bench/common/bench_timing.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/variant.h"
#include "platform/user/backend.h"
#include "routes/march_data.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/edit_properties_parts.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/data/grid_item_data_binding.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_view.h"

namespace {

using platform::Variant;

// One paint of the whole window into a picture of the screen's size.
void Paint(platform::TForm* form) {
    static platform::TBitmap picture;
    picture.SetSize(1024, 768);
    form->PaintTo(picture.Canvas()->Handle(), 0, 0);
}

// The matrix of n stops built straight into a fresh view, as the editor
// shapes it: labels and money columns with their editor, in one update.
void BuildDirectly(grid::TcxGridTableView* view, int n) {
    view->LockUpdates();
    view->RemoveAllItems();
    view->DataController()->SetRecordCount(n - 1);
    for (int c = 0; c < n; ++c) {
        grid::TcxGridColumn* column = view->AddColumn();
        column->SetWidth(60);
        if (c == 0) {
            column->DataBinding()->SetValueType("String");
            continue;
        }
        column->SetHeaderAlignmentHorz(platform::taCenter);
        column->AssignPropertiesClass(
            platform::ClassRef<editors::TcxCustomEditProperties>::Of<editors::TcxCurrencyEditProperties>());
        auto* money = static_cast<editors::TcxCurrencyEditProperties*>(column->Properties());
        money->SetDisplayFormat(app::MoneyFormat);
        money->Alignment()->SetHorz(platform::taRightJustify);
        column->DataBinding()->SetValueType("Currency");
        column->SetCaption("до " + std::to_string(c + 1));
    }
    for (int r = 0; r + 1 < n; ++r) view->DataController()->SetValue(r, 0, Variant("от " + std::to_string(r + 1)));
    view->UnlockUpdates();
}

}  // namespace

int main() {
    platform::HeadlessBackend screen(1024, 768);
    platform::SetBackend(&screen);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trevanto-fare-bench";
    std::filesystem::create_directories(dir);
    {
        app::TProgram program;
        // A bare frame for the route windows, filling the screen as the main
        // window does: the main window would load the driver, which a bench
        // does without.
        auto* frame = platform::Application->CreateForm<platform::TForm>();
        frame->SetFormStyle(platform::fsMDIForm);
        frame->SetBounds(0, 0, 1024, 768);
        frame->Show();
        const std::string file = bench_app::SaveRoute(dir, routes::mkMejdugorodM, 63, "bench63.mrc");
        auto* shown = static_cast<app::TFormPrigorodM*>(app::CreateMarchForm(routes::mkMejdugorodM));
        shown->OpenFile(file);
        platform::Application->ProcessMessages();

        // Best of alternating rounds, so that load on the machine falls on
        // both sides alike.
        double open = 1e30, load = 1e30, calc = 1e30, paint = 1e30;
        for (int round = 0; round < 6; ++round) {
            // What a user waits for: the window built and shown on the screen,
            // which paints it once. Closing it is no part of opening: the
            // window behind takes the screen back before the next round.
            app::TFormMarch* form = nullptr;
            open = std::min(open, bench::BestMilliseconds(1, [&] {
                form = app::CreateMarchForm(routes::mkMejdugorodM);
                form->OpenFile(file);
                platform::Application->ProcessMessages();
            }, false));
            form->SetModified(false);
            platform::TObject::Free(form);
            platform::Application->ProcessMessages();
            routes::TMarchData march(routes::mkMejdugorodM);
            march.FileName = file;
            load = std::min(load, bench::BestMilliseconds(1, [&] { march.LoadFromFile(); }, false));
            calc = std::min(calc, bench::BestMilliseconds(1, [&] { march.CalcTarifs(); }, false));
            paint = std::min(paint, bench::BestMilliseconds(1, [&] { Paint(shown); }, false));
        }
        platform::Application->ProcessMessages();
        bench::ReportRatio("open 63 stops, painted", open, "load + fares + paint", load + calc + paint, 1.3);

        // The matrix's own repaint against its cells' fills and texts.
        grid::TcxGrid* matrix = static_cast<grid::TcxGrid*>(shown->ViewTarifs->GridControl());
        const int columns = std::min(63, matrix->ClientWidth() / 60), rows = std::min(62, matrix->ClientHeight() / 18);
        platform::TBitmap bitmap;
        bitmap.SetSize(matrix->ClientWidth(), matrix->ClientHeight());
        platform::TCanvas* canvas = bitmap.Canvas();
        grid::TcxGridDataController* data = shown->ViewTarifs->GridDataController();
        double repaint = 1e30, cells = 1e30;
        for (int round = 0; round < 6; ++round) {
            repaint = std::min(repaint, bench::BestMilliseconds(1, [&] { matrix->PaintTo(canvas->Handle(), 0, 0); },
                                                                false));
            cells = std::min(cells, bench::BestMilliseconds(1, [&] {
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < columns; ++c) {
                        platform::TRect rect{c * 60, r * 18, c * 60 + 60, r * 18 + 18};
                        canvas->FillRect(rect);
                        std::string text = data->GetDisplayText(r, c);
                        platform::DrawText(canvas->Handle(), text, &rect,
                                           platform::DT_RIGHT | platform::DT_VCENTER | platform::DT_SINGLELINE);
                    }
            }, false));
        }
        bench::ReportRatio("repaint the matrix", repaint, "FillRect + DrawText of its cells", cells, 3);

        // Shaping.
        auto* manual = static_cast<app::TFormPrigorod*>(app::CreateMarchForm(routes::mkPrigorod));
        // The manual kind shapes two matrices: so does the reference.
        grid::TcxGridTableView* direct = app::NewRouteGridView(manual, manual, "ViewDirect");
        grid::TcxGridTableView* direct2 = app::NewRouteGridView(manual, manual, "ViewDirect2");
        double grow = 1e30, built = 1e30, t63 = 1e30, t20 = 1e30;
        for (int round = 0; round < 6; ++round) {
            manual->SetKolOst(2);
            grow = std::min(grow, bench::BestMilliseconds(1, [&] { manual->SetKolOst(63); }, false));
            BuildDirectly(direct, 2);
            BuildDirectly(direct2, 2);
            built = std::min(built, bench::BestMilliseconds(1, [&] {
                BuildDirectly(direct, 63);
                BuildDirectly(direct2, 63);
            }, false));
            manual->SetKolOst(0);
            t63 = std::min(t63, bench::BestMilliseconds(1, [&] { manual->SetKolOst(63); }, false));
            manual->SetKolOst(0);
            t20 = std::min(t20, bench::BestMilliseconds(1, [&] { manual->SetKolOst(20); }, false));
        }
        bench::ReportRatio("stop count 2 -> 63", grow, "both 63-stop matrices built directly", built, 2);
        bench::ReportRatio("shape 63 stops", t63, "shape 20 stops", t20, 12);
        manual->SetModified(false);
        shown->SetModified(false);
    }
    platform::SetBackend(nullptr);
    std::filesystem::remove_all(dir);
    return 0;
}
