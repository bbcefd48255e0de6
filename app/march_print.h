// Printing a route window: its caption, parameters and grids become an
// OpenDocument text, built step by step under a progress window that can
// stop it, then saved in a directory of its own and opened with the
// desktop's default application. It reads what the window shows, not the
// route data.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace odt {
class TDocument;
}

namespace routes {
class TProgress;
}

namespace app {

class TFormMarch;
class TPrintGrid;

class TMarchPrint {
public:
    explicit TMarchPrint(TFormMarch* form);
    ~TMarchPrint();
    TMarchPrint(const TMarchPrint&) = delete;
    TMarchPrint& operator=(const TMarchPrint&) = delete;

    // Builds, saves and opens the report. Does nothing while the window's
    // report is being built already.
    void BuildReport();
    // True once the user stopped the report; otherwise counts a step and
    // handles the pending messages (the progress window's button too).
    bool Step();
    // A titled table of the grid: a row of captions and a row per grid row.
    // One step per grid row.
    void PrintTable(const TPrintGrid& grid, const std::string& title);
    // A fare matrix in tables of at most 8 fare columns, the later ones
    // titled as continued; the cells under the diagonal are shaded. One step
    // for each title and each cell.
    void PrintMatrix(const TPrintGrid& matrix, const std::string& title);

    // 0 to 5 by the window's class, 255 for another.
    std::uint8_t Kind() const { return kind_; }
    int TotalSteps() const { return total_; }
    int StepsDone() const { return stepsDone_; }
    const odt::TDocument& Document() const { return *document_; }
    // The saved report; "" until it is saved.
    const std::string& FileName() const { return fileName_; }
    routes::TProgress* Progress() const { return progress_.get(); }

    // Runs after each step.
    std::function<void()> OnStep;

    // The steps of a report by kind: S stop rows, D distance rows, M the
    // steps of one printed fare matrix; -1 for another kind.
    static int ReportSteps(std::uint8_t kind, int stopRows, int distanceRows, int matrixSteps);
    // The steps PrintMatrix takes for a matrix of this size.
    static int MatrixSteps(int rows, int fareColumns);

private:
    void Paragraph(const std::string& text, double size, bool bold, bool italic);
    // The parameter box's caption and lines; false when stopped.
    bool Parameters();
    // The grids of the kinds with stops, each under its box's caption.
    void Tables();
    // Every fare matrix of the tariff tabs in turn, the tab selected before
    // selected again afterwards.
    void TabMatrices();
    // The steps of this window's report by its grids' sizes.
    int CountSteps() const;
    void SaveAndOpen();

    TFormMarch* form_;
    std::uint8_t kind_;
    int total_;
    std::atomic<int> stepsDone_{0};
    bool aborted_ = false;
    std::unique_ptr<odt::TDocument> document_;
    std::unique_ptr<routes::TProgress> progress_;
    std::string fileName_;
};

}  // namespace app
