// The route printout: the order of its parts, the steps under the progress
// window, the tables of the grids and the saving and opening of the file.
#include "app/march_print.h"

#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/city_editors.h"
#include "app/form_mejdugorod.h"
#include "app/form_prigorod.h"
#include "app/form_prigorod_m.h"
#include "app/message_dialog.h"
#include "app/odt/document.h"
#include "app/print_grid.h"
#include "app/print_module.h"
#include "app/report_file.h"
#include "platform/forms/application.h"
#include "platform/rtl/numtext.h"
#include "platform/user/open_document.h"
#include "routes/default_tariffs.h"
#include "routes/fares.h"
#include "routes/file_error.h"
#include "routes/progress.h"
#include "ui/controls/buttons/group_box.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tabs.h"
#include "ui/data/controller/data_controller.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/mask_edit.h"
#include "ui/editors/text_edit.h"
#include "ui/editors_ext/calc_edit.h"
#include "ui/editors_ext/currency_edit.h"
#include "ui/grid/core/finally.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/table/table_view.h"

namespace app {

namespace {

const char* const ProgressCaption = "Формирование отчета";
const char* const MsgNoOpener = "Не найдена программа для открытия отчета. Отчет сохранен в файле ";
const char* const MsgCannotSave = "Не могу сохранить файл ";
const char* const Continued = " (продолжение)";

// Fare matrices are printed in tables of this many fare columns at most.
constexpr int MatrixChunk = 8;
constexpr double MatrixColumnWidth = 50;
constexpr odt::TColor Grey{217, 217, 217};

odt::TFont Font(double size, bool bold, bool italic = false) {
    odt::TFont font;
    font.Size = size;
    font.Bold = bold;
    font.Italic = italic;
    return font;
}

const char* const TabMatrixTitle = "Стоимость по тарифу ";

// Kind 5 is tested before kind 4: a window that matches both casts would come out as 4 if the two
// lines were swapped, and its steps would be counted for too few tabs.
std::uint8_t KindOf(TFormMarch* form) {
    if (dynamic_cast<TFormGorod*>(form)) return 0;
    if (dynamic_cast<TFormPrigorod*>(form)) return 1;
    if (dynamic_cast<TFormMejdugorod*>(form)) return 2;
    if (dynamic_cast<TFormGorodM*>(form)) return 3;
    if (dynamic_cast<TFormMejdugorodM*>(form)) return 5;
    if (dynamic_cast<TFormPrigorodM*>(form)) return 4;
    return 255;
}

// The label's caption, ": " and the text the editor shows.
std::string Shown(TParamsMarchForm* form, editors::TcxCustomTextEdit* edit) {
    return form->LabelCaption(edit) + ": " + edit->DisplayText();
}

// Both name lines on one, joined as the window shows them.
std::string NameLine(TParamsMarchForm* form) {
    return form->LabelCaption(form->EditNameMarch1) + ": " + form->EditNameMarch1->DisplayText() + "-" +
           form->EditNameMarch2->DisplayText();
}

// A label and the name of a rounding code; an unset code, or one without a
// name, leaves the label alone.
template <std::size_t N>
std::string Named(const char* label, std::uint8_t code, const char* const (&names)[N]) {
    return std::string(label) + (code < N ? names[code] : "");
}

// The program's default rounding, which prices kinds 4 and 5.
std::vector<std::string> DefaultRoundingLines() {
    return {Named("Округление до границы: ", routes::Rounds2, routes::OkrugStepNames),
            Named("Округл. в сторону: ", routes::Rounds2Vec, routes::OkrugVecNames),
            "Граница округления: " + std::to_string(routes::Rounds2_2Sep),
            Named("Округление после границы: ", routes::Rounds2_2, routes::OkrugStepNames),
            Named("Округл. в сторону: ", routes::Rounds2_2Vec, routes::OkrugVecNames)};
}

// The parameter lines of the window in the order of its kind.
std::vector<std::string> ParameterLines(TParamsMarchForm* form) {
    // Parameters spends one step on each line returned, so the number of lines in a branch is
    // built into the constants of ReportSteps. A line added or dropped here must change the
    // constant of that kind too.
    const auto shown = [form](editors::TcxCustomTextEdit* edit) { return Shown(form, edit); };
    if (auto* gorod = dynamic_cast<TFormGorod*>(form))
        return {shown(gorod->EditNumMarch), shown(gorod->ComboBoxTypJest), shown(gorod->EditStrahSbor),
                shown(gorod->EditStoim)};
    if (auto* gorodM = dynamic_cast<TFormGorodM*>(form))
        return {shown(gorodM->EditNumMarch), NameLine(gorodM), shown(gorodM->EditGroup),
                shown(gorodM->EditStrahSbor), shown(gorodM->EditStoim)};
    // This cast has to stay above the TStopGridForm one: a window matching both would otherwise
    // get the short list without group, rounding and tariffs.
    if (auto* m = dynamic_cast<TFormPrigorodM*>(form)) {
        std::vector<std::string> lines = {shown(m->EditNumMarch), NameLine(m), shown(m->EditGroup),
                                          shown(m->EditKolOst), shown(m->EditStrahSbor)};
        for (std::string& line : DefaultRoundingLines()) lines.push_back(std::move(line));
        const controls::TcxTabs* tabs = m->TabControlStoim->Tabs();
        for (int t = 0; t < tabs->Count(); ++t)
            lines.push_back("Тариф " + tabs->Get(t) + ": " + platform::FloatToStr(m->TabTarif(t)));
        return lines;
    }
    auto* stops = dynamic_cast<TStopGridForm*>(form);
    if (!stops) return {};
    std::vector<std::string> lines = {shown(stops->ComboBoxOkrug), shown(stops->EditNumMarch),
                                      shown(stops->EditKolOst), shown(stops->ComboBoxTypJest)};
    if (auto* mej = dynamic_cast<TFormMejdugorod*>(form)) {
        lines.push_back(shown(mej->EditTarifProezd));
        lines.push_back(shown(mej->EditTarifBagag));
    }
    return lines;
}

// The window is busy with its report until this goes, in every case.
class TReportGuard {
public:
    // Step handles pending messages while the report is built, so the user could change the window
    // or ask for a second report in the middle of it. Disabling the window keeps its input out,
    // and ReportRunning makes a nested BuildReport return at once. The destructor undoes both even
    // when an exception leaves the block.
    explicit TReportGuard(TFormMarch* form) : form_(form) {
        form_->ReportRunning = true;
        form_->SetEnabled(false);
    }
    ~TReportGuard() {
        form_->SetEnabled(true);
        form_->ReportRunning = false;
    }

private:
    TFormMarch* form_;
};

}  // namespace

// CountSteps reads form_ and kind_. Members are initialised in the order the class declares them,
// not the order written here, so these two must stay declared ahead of total_. Rows added to the
// grids after construction are not counted.
TMarchPrint::TMarchPrint(TFormMarch* form)
    : form_(form), kind_(KindOf(form)), total_(CountSteps()), document_(std::make_unique<odt::TDocument>()) {}

// Defined here because the header only forward-declares TDocument and TProgress, and unique_ptr
// needs the complete types to delete them.
TMarchPrint::~TMarchPrint() = default;

// The constants are the report's caption, the parameter box's caption and the parameter lines:
// kind 0 has 1 + 1 + 4 = 6. Kind 4 has 1 + 1 + 5 shown fields + 5 rounding lines + 9 tariff lines
// = 21, and the same 9 tabs give its 9 matrices; with 13 tabs kind 5 comes to 25.
int TMarchPrint::ReportSteps(std::uint8_t kind, int stopRows, int distanceRows, int matrixSteps) {
    switch (kind) {
    case 0: return 6;
    case 3: return 7;
    case 1: return stopRows + 2 * matrixSteps + 6;
    case 2: return stopRows + distanceRows + 2 * matrixSteps + 8;
    case 4: return stopRows + distanceRows + 9 * matrixSteps + 21;
    case 5: return stopRows + distanceRows + 13 * matrixSteps + 25;
    default: return -1;
    }
}

// One matrix stands for the others of the window: ViewTarif is measured for ViewBagag too, and the
// tab selected now for every tab. The 1 taken off is the leading column, which PrintMatrix prints
// as row headings.
int TMarchPrint::CountSteps() const {
    auto* stops = dynamic_cast<TStopGridForm*>(form_);
    if (!stops) return ReportSteps(kind_, 0, 0, 0);
    grid::TcxGridTableView* matrix = nullptr;
    if (auto* prigorod = dynamic_cast<TFormPrigorod*>(form_)) matrix = prigorod->ViewTarif;
    if (auto* mej = dynamic_cast<TFormMejdugorod*>(form_)) matrix = mej->ViewTarif;
    if (auto* m = dynamic_cast<TFormPrigorodM*>(form_)) matrix = m->ViewTarifs;
    auto* distances = dynamic_cast<TDistanceGridForm*>(form_);
    const int matrixSteps =
        matrix ? MatrixSteps(matrix->DataController()->RecordCount(), matrix->ColumnTotal() - 1) : 0;
    return ReportSteps(kind_, stops->ViewNameOst->DataController()->RecordCount(),
                       distances ? distances->ViewRast->DataController()->RecordCount() : 0, matrixSteps);
}

// A table of c fare columns from b on has h = b + c - 1 rows under its captions and takes 1 step
// for the title, h * c for the fares, c + 1 for the captions and h for the row headings, together
// (b + c) * (c + 1) + 1. Ten fare columns give 9 * 9 + 1 = 82 and then 11 * 3 + 1 = 34, so 116.
// Change it together with the loops of PrintMatrix.
int TMarchPrint::MatrixSteps(int rows, int fareColumns) {
    if (rows <= 0) return 0;
    int steps = 0;
    for (int b = 1; b <= fareColumns; b += MatrixChunk) {
        const int c = std::min(MatrixChunk, fareColumns - b + 1);
        steps += (b + c) * (c + 1) + 1;
    }
    return steps;
}

// The stop button sets aborted_ while ProcessMessages runs, so that step still returns false and
// its caller finishes the piece in hand; the next call returns true without counting. The flag is
// not cleared again, so callers may simply return and leave later ones to find it.
bool TMarchPrint::Step() {
    if (aborted_) return true;
    ++stepsDone_;
    platform::Application->ProcessMessages();
    if (OnStep) OnStep();
    return false;
}

void TMarchPrint::Paragraph(const std::string& text, double size, bool bold, bool italic) {
    document_->AddParagraph(text, Font(size, bold, italic));
}

bool TMarchPrint::Parameters() {
    auto* params = dynamic_cast<TParamsMarchForm*>(form_);
    if (!params) return true;
    if (Step()) return false;
    Paragraph(params->GroupBox->Caption(), 12, true, true);
    for (const std::string& line : ParameterLines(params)) {
        if (Step()) return false;
        Paragraph(line, 10, false, false);
    }
    return true;
}

// Nothing here asks about a stop: afterwards PrintTable returns on aborted_ and PrintMatrix on its
// first Step, so the remaining calls add nothing to the document.
void TMarchPrint::Tables() {
    auto* stops = dynamic_cast<TStopGridForm*>(form_);
    if (!stops) return;
    PrintTable(TViewPrintGrid(stops->ViewNameOst), stops->GroupBoxOst->Caption());
    if (auto* distances = dynamic_cast<TDistanceGridForm*>(form_))
        PrintTable(TViewPrintGrid(distances->ViewRast), distances->GroupBoxRast->Caption());
    if (auto* prigorod = dynamic_cast<TFormPrigorod*>(form_)) {
        PrintMatrix(TViewPrintGrid(prigorod->ViewTarif), prigorod->GroupBoxTarif->Caption());
        PrintMatrix(TViewPrintGrid(prigorod->ViewBagag), prigorod->GroupBoxBagag->Caption());
    } else if (auto* mej = dynamic_cast<TFormMejdugorod*>(form_)) {
        PrintMatrix(TViewPrintGrid(mej->ViewTarif), mej->GroupBoxTarif->Caption());
        PrintMatrix(TViewPrintGrid(mej->ViewBagag), mej->GroupBoxBagag->Caption());
    } else {
        TabMatrices();
    }
}

void TMarchPrint::TabMatrices() {
    auto* m = dynamic_cast<TFormPrigorodM*>(form_);
    if (!m) return;
    controls::TcxTabControl* tabs = m->TabControlStoim;
    const int selected = tabs->TabIndex();
    // The matrix is laid out once, for the tab selected again at the end,
    // not for every tab the printout passes.
    grid::TcxCustomGrid* control = m->ViewTarifs->GridControl();
    if (control) control->BeginUpdate();
    grid::Finally layOut{[control] {
        if (control) control->EndUpdate();
    }};
    // A tab changes the fares, not how the columns show them: the texts
    // are formatted once for all tabs.
    const TViewPrintGrid matrix(m->ViewTarifs);
    // The stop is tested here as well as in PrintMatrix, because selecting the next tab would
    // still compute its matrix for nothing.
    for (int t = 0; t < tabs->Tabs()->Count() && !aborted_; ++t) {
        // Selecting the tab computes its matrix.
        tabs->SetTabIndex(t);
        PrintMatrix(matrix, TabMatrixTitle + tabs->Tabs()->Get(t));
    }
    // Reached after a stop too, since the loop merely ends. It comes before layOut's destructor
    // calls EndUpdate, so the layout is made for the user's tab and not for the last one printed.
    tabs->SetTabIndex(selected);
}

void TMarchPrint::PrintTable(const TPrintGrid& grid, const std::string& title) {
    const int rows = grid.RowCount(), columns = grid.ColumnCount();
    if (aborted_ || rows <= 0 || columns <= 0) return;
    Paragraph(title, 12, true, true);
    // Table cells count from 1, grid rows and columns from 0, and table row 1 holds the captions:
    // grid row 0, column 0 goes to cell (2, 1).
    odt::TTable& table = document_->AddTable(rows + 1, columns);
    table.SetFont(Font(8, false));
    table.SetRowFont(1, Font(10, true), odt::THorzAlign::Center);
    for (int c = 0; c < columns; ++c) {
        table.SetColumnWidth(c + 1, grid.ColumnWidth(c));
        table.Cell(1, c + 1).Text = grid.ColumnCaption(c);
    }
    for (int r = 0; r < rows; ++r) {
        if (Step()) return;
        for (int c = 0; c < columns; ++c) table.Cell(r + 2, c + 1).Text = grid.DisplayText(r, c);
    }
}

void TMarchPrint::PrintMatrix(const TPrintGrid& matrix, const std::string& title) {
    const int rows = matrix.RowCount(), fareColumns = matrix.ColumnCount() - 1;
    if (rows <= 0) return;
    for (int b = 1; b <= fareColumns; b += MatrixChunk) {
        const int c = std::min(MatrixChunk, fareColumns - b + 1);
        // h is both the last fare column of this table and its number of rows: column n has fares
        // in rows 0 to n - 1, so rows from h on would be shaded throughout. With 10 fare columns
        // the second table has b = 9, c = 2 and h = 10: columns 9 and 10 over 10 rows.
        const int h = b + c - 1;
        if (Step()) return;
        Paragraph(b == 1 ? title : title + Continued, 12, true, true);
        odt::TTable& table = document_->AddTable(h + 1, c + 1);
        for (int k = 1; k <= c + 1; ++k) table.SetColumnWidth(k, MatrixColumnWidth);
        table.SetFont(Font(8, false));
        table.SetAlignment(odt::THorzAlign::Right, odt::TVertAlign::Middle);
        for (int i = 0; i < h; ++i)
            for (int k = 0; k < c; ++k) {
                if (Step()) return;
                odt::TCell& cell = table.Cell(i + 2, k + 2);
                // With b = 9, row 9 is shaded in column 9 (9 >= 9 + 0) and gets its fare in column
                // 10. The second test keeps DisplayText from being asked for a row the matrix does
                // not have; such a cell stays blank.
                if (i >= b + k) {
                    cell.Shaded = true;
                    cell.Background = Grey;
                } else if (i < rows) {
                    cell.Text = matrix.DisplayText(i, b + k);
                }
            }
        table.SetRowFont(1, Font(10, true), odt::THorzAlign::Center);
        for (int k = 0; k <= c; ++k) {
            // The corner cell, k = 0, gets no text but still takes a step, as MatrixSteps counts c
            // + 1 for this row.
            if (Step()) return;
            if (k > 0) table.Cell(1, k + 1).Text = matrix.ColumnCaption(b + k - 1);
        }
        table.SetColumnFont(1, Font(10, true), odt::THorzAlign::Center);
        for (int i = 0; i < h; ++i) {
            if (Step()) return;
            if (i < rows) table.Cell(i + 2, 1).Text = matrix.DisplayText(i, 0);
        }
    }
}

// The document, the step counter and the stop flag are not reset, so a second call on the same
// object would go on appending to the first report.
void TMarchPrint::BuildReport() {
    if (form_->ReportRunning) return;
    // Before the steps: a report that cannot be saved is not built.
    if (const std::string problem = LoadPrintModule(); !problem.empty()) {
        ShowError(problem);
        return;
    }
    {
        TReportGuard busy(form_);
        progress_ = std::make_unique<routes::TProgress>(
            ProgressCaption, [this] { aborted_ = true; }, [this] { return stepsDone_.load(); },
            [this] { return total_; });
        document_->Title = form_->Caption();
        if (!Step()) {
            Paragraph(form_->Caption(), 14, true, false);
            if (Parameters()) Tables();
        }
        // Destroyed before saving, so that the message boxes of SaveAndOpen do not come up while
        // the progress window is in use.
        progress_.reset();
        // Runs after a stop as well: the report then holds what had been built by then.
        SaveAndOpen();
    }
}

void TMarchPrint::SaveAndOpen() {
    const std::string name = ReportFileName(form_->Caption());
    std::string error;
    const std::string dir = MakeReportDir(TempDir(), error);
    if (dir.empty()) {
        ShowError(MsgCannotSave + TempDir() + "/" + name + ": " + routes::SystemReasonOf(error));
        return;
    }
    const std::string path = dir + "/" + name;
    try {
        // A failure to package the document arrives as an exception, a failed write as text; both
        // end up in error, so one branch below handles them.
        error = WriteNewFile(path, PackageDocument(*document_));
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    if (!error.empty()) {
        // rmdir removes a directory only when it is empty, so it cannot take a file with it.
        rmdir(dir.c_str());
        ShowError(MsgCannotSave + path + ": " + routes::SystemReasonOf(error));
        return;
    }
    fileName_ = path;
    const std::string notice = MsgNoOpener + path;
    // The notice is captured by value, so the callback needs neither this object nor its locals
    // should it run after the method has returned. A false result is told right away with the same
    // text.
    if (!platform::OpenDocument(path, [notice] { ShowInfo(notice); })) ShowInfo(notice);
}

}  // namespace app
