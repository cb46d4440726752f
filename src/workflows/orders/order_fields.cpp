#include "order_fields.h"

#include "core/recorder/cp1251.h"

#include <algorithm>

void ClampOrderFields(TOrderFields& f)
{
    using namespace orderwidth;
    f.CarNumber = UpperCp1251(f.CarNumber.left(CarNumber));
    f.CarTypeName.truncate(CarTypeName);
    for (QString& d : f.Drivers) d.truncate(Driver);
    for (QString* s : {&f.CreatorName, &f.LastEditName, &f.OrderCompleteName, &f.CarrierInitName, &f.CarrierReadName})
        s->truncate(Name);
    f.DocNum.truncate(DocNum);
    f.PathName.truncate(PathName);
    f.OrderFileName.truncate(OrderFileName);
    f.RegSerNum.truncate(SerNum);
    f.CarrierSerNum.truncate(SerNum);
    f.Path = std::clamp(f.Path, 0, MaxPath);
}
