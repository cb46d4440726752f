#include "chart_kinds.h"

std::vector<TChartButton> ChartButtons(const TChartData* d)
{
    const TOrderHeader* h = d ? &d->header : nullptr;
    const bool speed = d && d->speed;
    const bool tank2 = d && d->tank2;
    const int in3 = h ? h->DInput3Type() : 0;
    const int in4 = h ? h->DInput4Type() : 0;
    return {
        {"tbtnChartSpeedTime", "Скорость", "График: скорость/время", ckSpeed, speed},
        {"tbtnChartVolume1Time", "Бак 1", "График: объем бака 1/время", ckTank1, d != nullptr},
        {"tbtnChartVolume2Time", "Бак 2", "График: объем бака 2/время", ckTank2, tank2},
        {"tbtnChartVolumeAllTime", "Баки все", "График: общий объем топлива/время", ckTanks, tank2},
        {"tbtnChartRPSTime", "Об./мин", "График: обороты двигателя/время", ckRPM, d && d->tach},
        {"tbtnChartLengthTime", "Пробег", "График: расстояние/время", ckPath, speed},
        {"tbtnChartFlowLength", "Расход", "График: общий расход топлива/пройденное расстояние", ckFlowPath, speed},
        {"tbtnChartPowerTime", "Напряж.", "", ckPower, d != nullptr},
        {"tbtnChartTemperTime", "Температура", "", ckTemper, h && h->AInputBak2Type() > 0},
        {"tbtnChartTemperEngineTime", "Темп.двиг.", "", ckEngineTemper, h && h->AInput6Type() > 0},
        {"tbtnChartDig3Time", "Счет.3", "", in3 == 2 ? ckDigital3 : ckCount3, in3 > 0},
        {"tbtnChartDig4Time", "Счет.4", "", in4 == 2 ? ckDigital4 : ckCount4, in4 > 0},
    };
}

QString ChartTitle(int kind, const TOrderHeader& h)
{
    return ChartTitle(kind, TInputTitles{h.AInputBak2Descr(), h.AInput6Descr(), h.DInput3Descr(), h.DInput4Descr()});
}

QString ChartTitle(int kind, const TInputTitles& t)
{
    auto described = [](const QString& text, const char* fallback) {
        return text.isEmpty() ? QString(fallback) : text;
    };
    switch (kind) {
    case ckSpeed:
        return "Скорость (км/час) / Время";
    case ckTank1:
        return "Объем бака 1 (л) / Время";
    case ckTank2:
        return "Объем бака 2 (л) / Время";
    case ckTanks:
        return "Общий объем топлива (л) / Время";
    case ckRPM:
        return "Обороты двигателя (об./мин) / Время";
    case ckPath:
        return "Пройденное расстояние (км) / Время";
    case ckFlowPath:
        return "Общий объем топлива (л) / Пройденное расстояние (км)";
    case ckPower:
        return "Бортовое напряжение (В) / Время";
    case ckTemper:
        return described(t.bak2, "Датчик 2 (В) / Время");
    case ckEngineTemper:
        return described(t.input6, "Датчик 6 (В) / Время");
    case ckCount3:
    case ckDigital3:
        return described(t.input3, "Счетный вход 3 (В) / Время");
    case ckCount4:
    case ckDigital4:
        return described(t.input4, "Счетный вход 4 (В) / Время");
    default:
        return {};
    }
}
