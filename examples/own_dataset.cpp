// A dataset of one's own: a TDataSet over a std::vector of structs, exported
// to CSV. A dataset adds its fields when it opens, walks its rows with
// InternalFirst and InternalNext, and hands out the current row's values.
//
//   own_dataset OUTFILE.csv
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "exporters/text/TbASCIIExport.h"
#include "platform/datasets/DB.h"

struct TPlanet {
    std::string Name;
    std::string Symbol;
    double Mass;  // in Earth masses
    int Moons;
    std::optional<std::string> Discovered;  // ISO date; none for the planets known of old
};

class TPlanetDataset : public tabulon::TDataSet {
public:
    explicit TPlanetDataset(const std::vector<TPlanet>& Planets) : FPlanets(Planets) {}

protected:
    void InternalOpen() override {
        AddField(tabulon::CreateField(this, "Name", tabulon::ftString, 10));
        AddField(tabulon::CreateField(this, "Symbol", tabulon::ftString, 4));
        AddField(tabulon::CreateField(this, "Mass", tabulon::ftFloat, 0));
        AddField(tabulon::CreateField(this, "Moons", tabulon::ftInteger, 0));
        AddField(tabulon::CreateField(this, "Discovered", tabulon::ftDate, 0));
    }
    void InternalClose() override {}
    bool InternalFirst() override {
        FRow = 0;
        return !FPlanets.empty();
    }
    bool InternalNext() override { return ++FRow < FPlanets.size(); }
    // A value of the current row by column. Text is not copied: it stays
    // valid until the row changes. A value left as it is (rvNull) is NULL.
    tabulon::TRawValue GetRawValue(int Column) const override {
        const TPlanet& planet = FPlanets[FRow];
        tabulon::TRawValue value;
        if (Column == 0 || Column == 1) {
            value.Kind = tabulon::TRawValue::rvText;
            value.Bytes = Column == 0 ? planet.Name : planet.Symbol;
        } else if (Column == 2) {
            value.Kind = tabulon::TRawValue::rvFloat;
            value.Float = planet.Mass;
        } else if (Column == 3) {
            value.Kind = tabulon::TRawValue::rvInteger;
            value.Integer = planet.Moons;
        } else if (planet.Discovered) {
            value.Kind = tabulon::TRawValue::rvText;
            value.Bytes = *planet.Discovered;
        }
        return value;
    }

private:
    const std::vector<TPlanet>& FPlanets;
    std::size_t FRow = 0;
};

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: own_dataset OUTFILE.csv\n");
        return 2;
    }
    const std::vector<TPlanet> planets = {
        {"Mercury", "☿", 0.0553, 0, std::nullopt}, {"Venus", "♀", 0.815, 0, std::nullopt},
        {"Earth", "⊕", 1, 1, std::nullopt},        {"Mars", "♂", 0.107, 2, std::nullopt},
        {"Jupiter", "♃", 317.8, 95, std::nullopt}, {"Saturn", "♄", 95.2, 146, std::nullopt},
        {"Uranus", "⛢", 14.5, 28, "1781-03-13"},   {"Neptune", "♆", 17.1, 16, "1846-09-23"},
    };
    try {
        TPlanetDataset data(planets);
        data.Open();
        tabulon::TTbASCIIExport csv;
        csv.SetDataset(&data);
        csv.SetExportType(tabulon::etCSV);
        csv.SetCSVComma(',');
        csv.SetExactValues(true);  // numbers and dates as stored, not as shown
        csv.SetFileName(argv[1]);
        csv.Execute();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "own_dataset: %s\n", e.what());
        return 1;
    }
    return 0;
}
