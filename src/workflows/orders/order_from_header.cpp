#include "order_from_header.h"
#include "core/recorder/date_time.h"

#include "order_columns.h"
#include "read_order.h"

#include "core/interfaces/interaction.h"

#include <QFileInfo>

namespace {

// The text fields of a header keep their characters up to the first zero byte.
QString UpToZero(const QString& text, int maxLength)
{
    const qsizetype zero = text.indexOf(QChar(0));
    return (zero < 0 ? text : text.left(zero)).left(maxLength);
}

// Saves the new order; the save gives it the number of its new row.
bool SaveNewOrder(TOrderContext& context)
{
    if (SaveOrder(context.Order, context.Storage))
        return true;
    context.Ui().warning(QStringLiteral("Задание не сохранено!"));
    return false;
}

} // namespace

void FillFromHeader(TOrder& order, const TOrderHeader& h, bool asNew)
{
    const QDateTime now = QDateTime::currentDateTime();
    order.Caption = StoredOrderCaption(h.CarNumber(), h.OrderStartDate(), h.OrderEndDate());
    order.Edit([&](TOrderFields& f) {
        f.Original = false;
        f.OrderStartDate = h.OrderStartDate();
        f.OrderEndDate = h.OrderEndDate();
        f.PathName = h.PathName();
        f.DocNum = h.DocNum();
        f.DocDate = h.DocDate();
        f.CarNumber = h.CarNumber();
        f.CreationDate = h.CreationDate();
        f.CreatorName = h.CreatorName();
        f.LastEditDate = now;
        f.LastEditName.clear();
        f.OrderCompleteDate = now;
        f.OrderCompleteName.clear();
        f.OrderFileName.clear();
        f.CarTypeName = h.CarTypeName();
        for (int i = 0; i < hdr::DriverCount; ++i)
            f.Drivers[size_t(i)] = h.DriverName(i);
        f.Path = h.Path();
        f.RegSerNum = h.RegSerNum();
        f.CarrierInitDate = MidnightOf(h.RecorderInitDate().date());
        f.CarrierInitName = h.RecorderInitName();
        f.CarrierSerNum = h.CarrierSerNum();
        f.OrderDescLong = DescriptionFromStored(UpToZero(h.OrderDescLong(), hdr::OrderDescLongSize));
    });
    order.OrderGuid = h.Guid();
    order.SetOrderState(osIssued);
    order.SetModified(true);
    if (asNew) {
        order.IsNewOrder = true;
        order.OrderNumber = 0;
    }
}

bool OpenHeaderAsOrder(TOrderContext& context, const TOrderHeader& header, bool save)
{
    TOrder& order = context.Order;
    order.NewOrder(QDateTime::currentDateTime());
    order.OrderHeader = header;
    FillFromHeader(order, header, true);
    if (!save)
        return true;
    return SaveNewOrder(context);
}

bool OpenProtocolFileAsOrder(TOrderContext& context, const QString& fileName, bool save)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    TOrder& order = context.Order;
    order.NewOrder(QDateTime::currentDateTime());
    order.FileMode = true;
    order.ProtocolFileName = fileName;
    if (ReadOrderFromFile(context) != rrDone)
        return false;
    if (!save)
        return true;
    return SaveNewOrder(context);
}
