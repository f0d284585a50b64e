/*
 * Builds the GridModelSuite test rows that each wrap one member of the shared Data set in a
 * QRangeModel. addFamily takes the row count from the member's size and adds five rows, one for
 * each ownership form, and the five share column count, change actions and header value. Each row
 * carries a factory lambda from factoryFor. When a test calls it, the lambda picks the QRangeModel
 * constructor for its form at compile time. For copy-assignable members it also arranges for the
 * member to be restored when the model is destroyed.
 */
#ifndef MODELFACTORY_H
#define MODELFACTORY_H

// The factories of the table rows that wrap a member of the data set. Only the
// units that add such rows include this: each instantiation builds a model
// type of its own.

#include "gridmodelsuite.h"

#include <QtCore/qrangemodel.h>

template <auto Member, GridModelSuite::Form form, bool Backup>
Factory GridModelSuite::factoryFor()
{
    return [this]() -> std::unique_ptr<QAbstractItemModel> {
        // The member is looked up when the factory runs, not when the row is added, so each model
        // is built over the member's contents at that moment.
        auto &member = m_data.get()->*Member;
        using T = std::remove_reference_t<decltype(member)>;
        std::unique_ptr<QAbstractItemModel> model;
        // The form picks the constructor: Copy passes the member by value, Ref and Pointer let the
        // model work on the member itself, UPtr and SPtr give it a fresh heap copy, and any other
        // form moves the member in.
        if constexpr (form == Form::Copy)
            model.reset(new QRangeModel(member));
        else if constexpr (form == Form::Ref)
            model.reset(new QRangeModel(std::ref(member)));
        else if constexpr (form == Form::Pointer)
            model.reset(new QRangeModel(&member));
        else if constexpr (form == Form::UPtr)
            model.reset(new QRangeModel(std::make_unique<T>(member)));
        else if constexpr (form == Form::SPtr)
            model.reset(new QRangeModel(std::make_shared<T>(member)));
        else
            model.reset(new QRangeModel(std::move(member)));
        // With Backup false, createBackup does nothing, so the member keeps whatever the model
        // left in it.
        createBackup<T, Backup>(model.get(), member);
        return model;
    };
}

// The five ownership forms of one member that agree in every expectation.
template <auto Member>
void GridModelSuite::addFamily(const char *name, int columnCount, ChangeActions changeActions,
                               const QVariant &headerValue)
{
    using T = std::remove_reference_t<decltype(std::declval<Data &>().*Member)>;
    // A member such as std::array<const int, 5> or an array of unique_ptr cannot be assigned back,
    // so its family gets no restore.
    constexpr bool backup = std::is_copy_assignable_v<T>;
    // std::size works for C arrays and containers alike; for cArrayOfNumbers this gives 5.
    const int rowCount = int(std::size(m_data.get()->*Member));
    const QByteArray family(name);
    addFactoryRow(family + "Copy", factoryFor<Member, Form::Copy, backup>(),
                  rowCount, columnCount, changeActions, headerValue);
    addFactoryRow(family + "Ref", factoryFor<Member, Form::Ref, backup>(),
                  rowCount, columnCount, changeActions, headerValue);
    addFactoryRow(family + "Pointer", factoryFor<Member, Form::Pointer, backup>(),
                  rowCount, columnCount, changeActions, headerValue);
    addFactoryRow(family + "UPtr", factoryFor<Member, Form::UPtr, backup>(),
                  rowCount, columnCount, changeActions, headerValue);
    addFactoryRow(family + "SPtr", factoryFor<Member, Form::SPtr, backup>(),
                  rowCount, columnCount, changeActions, headerValue);
}

// Capability sets that several families share.
namespace FactoryActions {
using CA = QRangeModelTest::ChangeAction;
using CAs = QRangeModelTest::ChangeActions;
// The sets are combined with |: everything is the widest, while tableAndData leaves out
// SetItemData.
inline constexpr CAs editable = CA::SetData | CA::SetItemData;
inline constexpr CAs rowsAndData = CA::ChangeRows | CA::SetData;
inline constexpr CAs rowsAndItems = CA::ChangeRows | editable;
inline constexpr CAs everything = CA::ChangeRows | CA::ChangeColumns | editable;
inline constexpr CAs tableAndData = CA::ChangeRows | CA::ChangeColumns | CA::SetData;
} // namespace FactoryActions

#endif // MODELFACTORY_H
