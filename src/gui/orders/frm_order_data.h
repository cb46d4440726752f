#pragma once
// The order window: shows one order (the TOrder model) in its fields and pages, writes every edit
// into the model, and stores and loads it through SaveOrder and LoadOrder. Several can be open at
// once, each a child window of the main frame.
#include "order_controls.h"

#include "orders/order.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class TData;
class Interaction;

class TfrmOrderData : public QWidget {
    Q_OBJECT
public:
    TfrmOrderData(TData& data, QString dataPath, QWidget* parent = nullptr);

    TOrder& order() { return order_; }
    const TOrderControls& controls() const { return c_; }
    // Where the window's data files are written and looked for.
    const QString& dataPath() const { return dataPath_; }

    // A new order in this window (state "Создано", today, a new GUID).
    void NewOrder();
    // Fills the window from the stored order; false (after E1701) when there is none.
    bool LoadOrder(int orderNumber);
    // Every field reset, the car and driver lists read again.
    void ClearOrderWindow();
    // "Сохранить": true when stored; a failure is followed by "Задание не сохранено!".
    bool SaveOrderCommand();
    // The close prompt: true when the window may close (saved, or the user chose not to save).
    bool MayClose();
    // The pictures of the model on the "Графики" page (also done whenever the order changes and
    // its pictures differ from those shown).
    void ShowPictures();

    // Seams the chart window and the reports fill in. Without a chart window the chart button is
    // disabled; without reports the report entries are.
    using ChartWindowFactory = std::function<QWidget*(TfrmOrderData& window)>;
    using ReportRunner = std::function<bool(int report, int orderNumber)>; // 0 fiscal, 1 movement, 2 protocol
    static ChartWindowFactory& chartWindowFactory();
    static ReportRunner& reportRunner();
    // The commands of issuing, reading and closing, filled in by their workflows.
    std::function<void(TfrmOrderData&)> onIssue, onRead, onComplete;

signals:
    // The window is closing (after the close prompt allowed it).
    void closing(TfrmOrderData* window);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connectEdits();
    void connectCommands();
    void showOrder();
    void showFields();
    void showStatistics();
    void showCommands();
    void showChangedPictures();
    void SetEditable(bool on);
    void edit(const std::function<void(TOrderFields&)>& change);
    void carNumberTyped(const QString& text);
    void chartButton();

    TData& data_;
    Interaction& ui_;
    QString dataPath_;
    TOrder order_;
    TOrderControls c_;
    QPointer<QWidget> chartWindow_;
    bool filling_ = false;
    std::array<size_t, ocChartCount> shownPictures_{}; // what ShowPictures last showed, by content
};
