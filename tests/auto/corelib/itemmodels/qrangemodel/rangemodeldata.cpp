/*
 * Fills the shared Data set that the table and tree tests wrap in models. Small helpers produce
 * the three colour items and gadgets, a 5×5 number table and the role texts for each row. The
 * initializer list builds the plain members. The constructor body builds the members that are
 * copied from earlier ones, point into them, or hold heap objects.
 */
#include "rangemodeldata.h"

namespace {

Item redItem() { return Item(u"red"_s, Qt::red, u"0xff0000"_s); }
Item greenItem() { return Item(u"green"_s, Qt::green, u"0x00ff00"_s); }
Item blueItem() { return Item(u"blue"_s, Qt::blue, u"0x0000ff"_s); }

std::vector<MultiRoleGadget> colourGadgets()
{
    return { MultiRoleGadget(u"red"_s, Qt::red), MultiRoleGadget(u"green"_s, Qt::green),
             MultiRoleGadget(u"blue"_s, Qt::blue) };
}

// Row r, column c holds r*5 + c + 1, so the table runs from 1 to 25 row by row; for example, row
// 2, column 3 gives 14.
std::vector<std::vector<double>> numberTable()
{
    std::vector<std::vector<double>> table(5);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column)
            table[row].push_back(row * 5 + column + 1);
    }
    return table;
}

QString displayText(int row) { return u"DISPLAY"_s + QString::number(row); }
QString decorationText(int row) { return u"DECORATION"_s + QString::number(row); }

} // namespace

// arrayOfConstNumbers, constListOfNumbers and constTableOfNumbers are const, so they can only get
// their values here and never in the body.
Data::Data()
    : fixedArrayOfNumbers{1, 2, 3, 4, 5},
      cArrayOfNumbers{1, 2, 3, 4, 5},
      cArrayFixedColumns{ {redItem(), 0xff0000, u"The color red"_s},
                          {greenItem(), 0x00ff00, u"The color green"_s},
                          {blueItem(), 0x0000ff, u"The color blue"_s} },
      vectorOfFixedColumns{ {0, u"null"_s}, {1, u"one"_s}, {2, u"two"_s}, {3, u"three"_s},
                            {4, u"four"_s} },
      vectorOfGadgets{redItem(), greenItem(), blueItem()},
      listOfGadgets{ {redItem()}, {greenItem()}, {blueItem()} },
      listOfMultiRoleGadgets(colourGadgets()),
      vectorOfStructs{ {redItem(), 1, u"one"_s}, {greenItem(), 2, u"two"_s},
                       {blueItem(), 3, u"three"_s} },
      vectorOfConstStructs{ {u"one"_s}, {u"two"_s}, {u"three"_s} },
      tableOfNumbers(numberTable()),
      pointedItem(redItem()),
      pointedRow{blueItem(), 255, u"Blau"_s},
      referencedRow{blueItem(), 255, u"Blau"_s},
      arrayOfConstNumbers{1, 2, 3, 4, 0},
      constListOfNumbers{1, 2, 3},
      constTableOfNumbers(numberTable())
{
    // Each shared pointer holds its own copy of a tuple from vectorOfFixedColumns, so a write
    // through one leaves the other unchanged.
    for (const auto &columns : vectorOfFixedColumns)
        vectorOfFixedSPtrColumns.push_back(std::make_shared<std::tuple<int, QString>>(columns));

    // Five rows of ten: row r, column c holds r*10 + c + 1, so row 0 runs from 1 to 10 and row 4
    // ends with 50.
    for (int row = 0; row < 5; ++row) {
        std::array<int, 10> numbers;
        for (int column = 0; column < 10; ++column)
            numbers[column] = row * 10 + column + 1;
        vectorOfArrays.push_back(numbers);
    }

    const std::vector<MultiRoleGadget> gadgets = colourGadgets();
    // The loop runs over the three gadgets, which matches the size of
    // arrayOfUniqueMultiRoleGadgets.
    for (std::size_t i = 0; i < gadgets.size(); ++i) {
        listOfSharedMultiRoleGadgets.push_back(std::make_shared<MultiRoleGadget>(gadgets[i]));
        arrayOfUniqueMultiRoleGadgets[i] = std::make_unique<MultiRoleGadget>(gadgets[i]);
    }

    for (int i = 0; i < 3; ++i) {
        listOfObjects.push_back(new Object);
        arrayOfUniqueObjects[i] = std::make_unique<Object>();
        listOfMetaObjectTuple.emplace_back(new MetaObjectTuple);
        tableOfMetaObjectTuple.push_back(new MetaObjectTuple);
        std::get<0>(arrayOfUniqueMultiObjectTuples[i]) = std::make_unique<MetaObjectTuple>();
        // Every cell of tableOfPointers and every row of the two tables below refers to the same
        // pointedItem, pointedRow or referencedRow, so a write through one cell shows in all of
        // them.
        tableOfPointers.push_back({&pointedItem, &pointedItem});
        tableOfRowPointers.push_back(&pointedRow);
        tableOfRowRefs.push_back(std::ref(referencedRow));
    }

    // Four rows, each with the display text DISPLAYn and the decoration text DECORATIONn, keyed by
    // role name, by Qt role enum, or by the ints 0 and 1.
    for (int row = 0; row < 4; ++row) {
        listOfNamedRoles.push_back({ {u"display"_s, displayText(row)},
                                     {u"decoration"_s, decorationText(row)} });
        tableOfEnumRoles.push_back({ { {Qt::DisplayRole, displayText(row)},
                                       {Qt::DecorationRole, decorationText(row)} } });
        tableOfIntRoles.push_back({ { {0, displayText(row)}, {1, decorationText(row)} } });
        stdTableOfIntRoles.push_back({ { {0, displayText(row)}, {1, decorationText(row)} } });
        stdTableOfIntRolesWithSharedRows.push_back(
            std::make_shared<std::vector<std::map<int, QVariant>>>(
                std::vector<std::map<int, QVariant>>{
                    { {0, displayText(row)}, {1, decorationText(row)} } }));
    }
}

// Destroying the members releases pointerTree through TreeDeleter, which deletes each top-level
// row before the list itself.
Data::~Data() = default;
