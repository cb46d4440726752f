#pragma once
// A data file image laid open field by field for the data file information window: the rows of
// the header grid, and the text of any sample row made when it is asked for. Nothing outside the
// image is read.
#include <QByteArray>
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct TKddHeaderRow {
    QString offset, name, description, data;
};

class TKddInfo {
public:
    static constexpr int kHeaderRows = 29;
    static constexpr int kSampleColumns = 11;

    // Nothing when the image cannot be shown: shorter than its file header or data section header
    // claims, or a first-record time that makes no date. The caller says "Ошибка чтения KDD файла!".
    static std::optional<TKddInfo> Open(const QByteArray& image, QChar decimalSeparator);

    const std::array<TKddHeaderRow, kHeaderRows>& HeaderRows() const { return header_; }
    // The count the section claims, and the samples that lie whole inside the image.
    quint32 ClaimedCount() const { return claimed_; }
    int SampleCount() const { return present_; }
    // The cells of sample row i (from 0): "№", time, flags, speed, path step, path, tanks, RPM,
    // consumption (empty), board voltage.
    QStringList SampleRow(int i) const;

    static QStringList HeaderHeadings();
    static QStringList SampleHeadings();
    // The letters of the set flags, in the window's order.
    static QString FlagLetters(quint32 flags);
    // The time as "dd.MM.yyyy hh:mm:ss", the date alone at midnight.
    static QString DateTimeText(const QDateTime& t);

private:
    QByteArray image_;
    int samplesAt_ = 0;
    quint32 claimed_ = 0;
    int present_ = 0;
    QDateTime t0_;
    QChar separator_;
    std::array<TKddHeaderRow, kHeaderRows> header_;
};
