// The rule for typed texts that go onto the carrier: refused with a reason, never cut or changed
// without notice; a key loses its outer blanks.
#include "core/recorder/carrier_text.h"

#include <gtest/gtest.h>

namespace {

TEST(CarrierText, WhatDoesNotFitIsRefusedNotCut)
{
    const QString route255(255, u'М'), driver64(64, u'И');
    struct Case {
        CarrierText field;
        QString typed;
        bool ok;
        QString stored;    // when ok
        const char* about; // a part of the message when refused
    };
    const Case cases[] = {
        {CarrierText::CarNumber, "а123вс77", true, "А123ВС77", ""},
        {CarrierText::CarNumber, "  А123ВС77 ", true, "А123ВС77", ""},
        {CarrierText::CarNumber, "А 1", true, "А 1", ""},
        {CarrierText::CarNumber, "", true, "", ""},
        {CarrierText::CarNumber, "А123ВС777777", false, "", "длиннее 8 символов"},
        {CarrierText::CarNumber, "А123ВС779", false, "", "Госномер"},
        {CarrierText::CarNumber, "А123\tВС", false, "", "управляющие символы"},
        {CarrierText::CarNumber, "А123ВС7\n", false, "", "управляющие символы"},
        {CarrierText::CarNumber, "\tА123", false, "", "управляющие символы"},
        {CarrierText::CarNumber, "中12", false, "", "Windows-1251"},
        {CarrierText::Route, route255, true, route255, ""},
        {CarrierText::Route, route255 + u'М', false, "", "Маршрут длиннее 255 символов"},
        {CarrierText::Route, "  Склад — «Магазин» ", true, "  Склад — «Магазин» ", ""},
        {CarrierText::Route, "Склад → Магазин", false, "", "\"→\" не входят в кодировку Windows-1251"},
        {CarrierText::Route, "Склад\tМагазин", false, "", "управляющие символы"},
        {CarrierText::Driver, driver64, true, driver64, ""},
        {CarrierText::Driver, driver64 + u'И', false, "", "Имя водителя длиннее 64 символов"},
        {CarrierText::Driver, QString::fromUtf8("Иванов 😀"), false, "", "😀"},
        {CarrierText::DocNum, "№ 17", true, "№ 17", ""},
        {CarrierText::Description, "строка 1\nстрока 2\tконец", true, "строка 1\nстрока 2\tконец", ""},
        {CarrierText::Description, "строка ✓", false, "", "Описание"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const TTextVerdict v = CheckCarrierText(c.field, c.typed);
        EXPECT_EQ(v.ok, c.ok) << v.message.toStdString();
        if (c.ok)
            EXPECT_EQ(v.text, c.stored);
        else
            EXPECT_TRUE(v.message.contains(QString::fromUtf8(c.about))) << v.message.toStdString();
    }
}

} // namespace
