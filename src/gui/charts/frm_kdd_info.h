#pragma once
// "frmKDDInfo": a data block laid open field by field, the file and section headers above and one
// row a sample below. It only reads the block.
#include <QByteArray>
#include <QWidget>

class QTableView;
class QTableWidget;
class Interaction;
class TKddInfo;

class TfrmKDDInfo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmKDDInfo(const TKddInfo& info, QWidget* parent = nullptr);

    QTableWidget* grdHeader = nullptr;
    QTableView* grdDataRecords = nullptr;

protected:
    QSize sizeHint() const override { return {774, 507}; }
};

// A new window over the block, shown; null without a block, or after "Ошибка чтения KDD файла!"
// when the block cannot be laid open. With an owner the window is a separate window of the owner's
// main window, placed over its workspace (it closes with the main window); without one it stands alone.
TfrmKDDInfo* ShowDataFileInfo(const QByteArray* block, Interaction& ui, QWidget* owner = nullptr);
