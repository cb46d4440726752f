#pragma once
// A fresh embedded database with the current schema in a temporary directory, a scripted user, and
// helpers that set up rows and read them back outside the code under test.
#include "data.h"
#include "db_create.h"
#include "schema_upgrade.h"
#include "scripted_interaction.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <memory>

class CurrentDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(CreateDatabase(dir_.file("Kem_M.fdb"), "SYSDBA", "plumbline", error)) << error.toStdString();
        data_ = std::make_unique<TData>(ui_);
        ASSERT_TRUE(data_->Open(dir_.file("Kem_M.fdb"))) << data_->LastErrorText().toStdString();
        UpgradeSchema(*data_);
        ui_.clear();
    }

    // Runs a setup statement and commits it.
    void sql(const QString& statement, const QVariantList& values = {})
    {
        ASSERT_TRUE(data_->Exec(statement, values)) << statement.toStdString();
        ASSERT_TRUE(data_->Commit());
    }

    // The first row of a query, read in a fresh transaction (empty when none).
    TDbRow row(const QString& query, const QVariantList& values = {})
    {
        data_->Commit();
        std::optional<TDbRow> r;
        EXPECT_TRUE(data_->SelectOne(query, values, r)) << query.toStdString();
        data_->Commit();
        return r.value_or(TDbRow{});
    }

    TestDir dir_;
    ScriptedInteraction ui_;
    std::unique_ptr<TData> data_;
};
