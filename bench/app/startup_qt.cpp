// The peer of the start-up bench: a Qt 5 Widgets program of the editor's
// shape — a maximised main window with a menu bar of four menus, a toolbar of
// ten buttons, a status line and an MDI area — that reports its first paint
// the way the editor does and waits to be stopped.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>

namespace {

// On the main window's first paint: the byte goes out once the event that
// painted (and with it the flush of the window's pixels) is done.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            QTimer::singleShot(0, [] {
                const char* fd = std::getenv("TREVANTO_FIRST_PAINT_FD");
                const char byte = 1;
                if (fd && write(std::atoi(fd), &byte, 1) != 1) std::exit(1);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Trevanto");
    const char* menus[][4] = {{"&Маршрут", "Создать", "Открыть...", "Сохранить"},
                              {"&Порт", "Порт СОМ1", "Порт СОМ2", "Порт СОМ3"},
                              {"&Окно", "Каскадом", "Мозаикой", "Упорядочить значки"},
                              {"По&мощь", "О программе", "", ""}};
    for (const auto& menu : menus) {
        QMenu* items = window.menuBar()->addMenu(QString::fromUtf8(menu[0]));
        for (int i = 1; i < 4; ++i)
            if (*menu[i]) items->addAction(QString::fromUtf8(menu[i]));
    }
    QToolBar* bar = window.addToolBar("Bar");
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const char* buttons[] = {"Создать", "Открыть", "Сохранить", "Распечатать", "", "", "", "", "", ""};
    for (const char* caption : buttons) bar->addAction(QString::fromUtf8(*caption ? caption : "·"));
    window.statusBar()->showMessage(QString::fromUtf8("Готово"));
    window.setCentralWidget(new QMdiArea);
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.showMaximized();
    return application.exec();
}
