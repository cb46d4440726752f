#include "core/recorder/carrier_text.h"

#include "core/recorder/cp1251.h"

namespace {

struct FieldRule {
    const char* name; // in the message: "Госномер автомобиля длиннее 8 символов"
    int limit;
    bool oneLine;
    bool key;
};

FieldRule RuleOf(CarrierText field)
{
    switch (field) {
    case CarrierText::CarNumber:
        return {"Госномер автомобиля", 8, true, true};
    case CarrierText::Route:
        return {"Маршрут", 255, true, false};
    case CarrierText::Driver:
        return {"Имя водителя", 64, true, false};
    case CarrierText::DocNum:
        return {"Номер путевого листа", 255, true, false};
    case CarrierText::PersonName:
        return {"Имя сотрудника", 255, true, false};
    case CarrierText::Description:
        break;
    }
    return {"Описание", 0, false, false};
}

// The characters of text that Windows-1251 cannot hold, each named once.
QString Unstorable(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is a surrogate pair: test the two together.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, n);
        if (!FitsCp1251(c) && !out.contains(c))
            out += c;
        i += n - 1;
    }
    return out;
}

bool HasControl(const QString& text)
{
    for (QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

QString TrimBlanks(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text[from] == u' ')
        ++from;
    while (to > from && text[to - 1] == u' ')
        --to;
    return text.mid(from, to - from);
}

QString CarrierKey(const QString& typed)
{
    return UpperCp1251(TrimBlanks(typed));
}

int CarrierTextLimit(CarrierText field)
{
    return RuleOf(field).limit;
}

TTextVerdict CheckCarrierText(CarrierText field, const QString& typed)
{
    const FieldRule rule = RuleOf(field);
    const QString name = QString::fromUtf8(rule.name);
    TTextVerdict v;
    v.text = rule.key ? CarrierKey(typed) : typed;
    const auto refuse = [&v](const QString& message) {
        v.ok = false;
        v.message = message;
        return v;
    };
    if (rule.oneLine && HasControl(v.text))
        return refuse(name + ": управляющие символы (табуляция, перевод строки) недопустимы");
    if (const QString bad = Unstorable(v.text); !bad.isEmpty())
        return refuse(name + ": символы \"" + bad + "\" не входят в кодировку Windows-1251");
    if (rule.limit > 0 && v.text.size() > rule.limit)
        return refuse(QString("%1 длиннее %2 символов").arg(name).arg(rule.limit));
    return v;
}
