#pragma once
// A fresh embedded database with the current schema in a temporary directory, with a data
// directory beside it: every benchmark that needs a database starts from this one and seeds it.
#include "core/interfaces/interaction.h"
#include "data.h"
#include "db_create.h"
#include "schema_upgrade.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

struct TBenchDb {
    QTemporaryDir dir;
    SilentInteraction ui;
    std::unique_ptr<TData> data;
    QString dataPath;

    bool open()
    {
        const QString path = dir.filePath("Kem_M.fdb");
        QString error;
        dataPath = dir.filePath("Data");
        QDir().mkpath(dataPath);
        if (!CreateDatabase(path, "SYSDBA", "plumbline", error))
            return false;
        data = std::make_unique<TData>(ui);
        if (!data->Open(path))
            return false;
        UpgradeSchema(*data);
        return true;
    }
};
