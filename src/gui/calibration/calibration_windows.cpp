#include "calibration_windows.h"

#include "frm_grad.h"
#include "frm_grad_temp.h"
#include "refdata/frm_cars.h"
#include "shell/main_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

QPointer<TfrmGrad> frmGrad;

// An open cars window shows the new calibration state of its car after a save.
void ReloadOpenCarsWindow(TfrmMain& main)
{
    for (QMdiSubWindow* sub : main.mdiArea()->subWindowList())
        if (auto* cars = qobject_cast<TfrmCars*>(sub->widget()))
            cars->ReloadCarDetails();
}

} // namespace

TfrmGrad* GradWindow(TfrmMain& main, TData& data)
{
    if (!frmGrad) {
        frmGrad = new TfrmGrad(data, main.interaction());
        TfrmMain* m = &main;
        frmGrad->editor().afterSave = [m] { ReloadOpenCarsWindow(*m); };
        main.addChildWindow(frmGrad);
    }
    return frmGrad;
}

void ShowForCar(TfrmMain& main, TData& data, const QString& carNumber)
{
    TfrmGrad* w = GradWindow(main, data);
    w->ShowForCar(carNumber);
    if (w->parentWidget())
        w->parentWidget()->show();
    w->setFocus();
}

void ShowFromRecorder(TfrmMain& main, TData& data, const QString& carNumber, const TGrad& tank1Points,
                      const TGradCoefficients& coefficients, const TGrad& tank2Points)
{
    if (!frmGrad && !TGradEditor::RecorderTanksAgree(tank1Points, tank2Points)) {
        // No window is made for points that cannot be shown; the editor says why (E1607).
        TGradEditor(data, main.interaction()).loadFromRecorder(carNumber, tank1Points, coefficients, tank2Points);
        return;
    }
    TfrmGrad* w = GradWindow(main, data);
    if (w->ShowFromRecorder(carNumber, tank1Points, coefficients, tank2Points) && w->parentWidget())
        w->parentWidget()->show();
}

TfrmGradTemp* ShowGradTemp(TfrmMain& main, TData& data, const QString& serial, int type)
{
    auto* w = new TfrmGradTemp(data, main.interaction());
    if (!w->open(serial, type)) {
        delete w;
        return nullptr;
    }
    main.addChildWindow(w);
    return w;
}
