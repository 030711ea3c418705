// VelmorSaves: the game's saved classes as a separate program, run on Mono, reads and writes
// them. It checks that a save file of ours is what the platform's own binary formatter makes
// of the same classes, and the other way round.
//
//   mono VelmorSaves.exe dump FILE
//       Reads FILE with the binary formatter and prints its canonical dump.
//   mono VelmorSaves.exe write FILE [LIBRARY]
//       Saves the sample game to FILE and prints its canonical dump. With LIBRARY (for
//       example "Velmor, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null") the game's
//       classes are recorded under that library name instead of this program's.
//
// Reading binds the game's classes by class name whatever library the file names for them,
// so files written by velmor itself read here.
//
// The canonical dump (tests/support/GameDump.h prints the same text from velmor's model):
// - One line per value, "\n" after each. A line is two spaces of indent per level of depth,
//   then the member's name and ": ", then the value. The root line has no name; elements of
//   lists and arrays are named [0], [1], ...
// - The walk is depth first from the game, members in declaration order; a subclass's
//   members come after its base class's (House: the nine of Property, then tempBaseIncome).
// - Objects (the game's classes, lists and arrays; not strings) are labelled #1, #2, ... in
//   the order they are first met. The first meeting prints "#n Class" and the members follow
//   one level deeper; a list prints "#n List<Element> count" and an array "#n long[] count",
//   and their elements follow one level deeper. Capacity and _version are not printed.
// - An object met again prints "-> #n" and nothing below it; a missing one prints "null".
// - Class names are the class's own: Game, Businesses, Industry, Business, Player, Mortgage,
//   RealEstate, PropertyManagement, House, Apartment. Lists are List<Player>,
//   List<Property>, List<Mortgage>, List<Business>, List<string>, List<int>, List<double>.
// - bool: true or false. int, long: decimal. double: the 16 lowercase hex digits of its
//   64 bits; float: the 8 of its 32 bits. Date: its ticks, decimal (the kind is not printed).
// - string: in double quotes; \ and " get a \ before them; characters outside printable
//   ASCII (0x20 to 0x7e) are \uxxxx, four lowercase hex digits per UTF-16 code unit (so a
//   character beyond U+FFFF is two). A missing string prints null.

using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace AbstractClasses {

[Serializable]
public abstract class Property {
    public double managementCost;
    public double baseValue;
    public double baseIncome;
    public double baseIncomeFactor;
    public double actualValue;
    public double actualIncome;
    public double valueModifier;
    public Mortgage mortgage;
    public int iconIndex;
}

}  // namespace AbstractClasses

[Serializable]
public class House : AbstractClasses.Property {
    public double tempBaseIncome;
}

[Serializable]
public class Apartment : AbstractClasses.Property {
    public long units;
}

[Serializable]
public class Mortgage {
    public bool paid;
    public double downPayment;
    public double principle;
    public double interestRate;
    public double payments;
    public double principlePayments;
    public long remainingMonths;
}

[Serializable]
public class PropertyManagement {
    public bool ownCompany;
    public int officeLevel;
    public int employees;
    public float efficiency;
}

[Serializable]
public class RealEstate {
    public List<AbstractClasses.Property> usersHomes;
    public PropertyManagement management;
}

[Serializable]
public class Business {
    public int indexPosition;
    public bool owned;
    public double percentage;
    public double brandValue;
    public double marketingPercentage;
    public double competitionPercentage;
    public double productSalesPercentage;
    public double fluctuation;
    public double stockPrice;
    public double availableStocks;
    public string name;
}

[Serializable]
public class Industry {
    public int indexPosition;
    public double baseValue;
    public double totalValue;
    public double fluctuation;
    public List<Business> businesses;
}

[Serializable]
public class Businesses {
    public Industry Automotive;
    public Industry Energy;
    public Industry Pharmaceutical;
    public Industry Retail;
    public Industry Technology;
}

[Serializable]
public class Player {
    public Mortgage loan;
    public double money;
    public List<Mortgage> mortgages;
    public RealEstate realEstate;
    public long[] stocks;
    public long debt;
    public string name;
    public double worth;
    public List<double> worthHistorical;
    public double StartingMoneyPrestige;
    public double LowerInterestRatePrestige;
    public double HigherDividendPrestige;
    public double HigherRentPrestige;
    public double EffectiveMarketingPrestige;
    public double EffectivePropertyManagementPrestige;
    public double RealEstateAppreciationPrestige;
    public double LuckyPrestige;
}

[Serializable]
public class Game {
    public bool initialized;
    public int rngDays;
    public Businesses businesses;
    public DateTime date;
    public double marketCondition;
    public double RealEstateCheckpoint;
    public int difficulty;
    public int marketMaxConditionMonths;
    public int numAIs;
    public List<Player> AIs;
    public List<Player> EliminatedPlayers;
    public List<AbstractClasses.Property> availableHouses;
    public List<AbstractClasses.Property> availableApartments;
    public List<string> names;
    public List<int> goodRNG;
    public List<int> badRNG;
    public long daysThisMonth;
    public Player user;
}

// Binds the game's classes by class name, whatever library a file records for them, and
// lists of them by their element's class name. Everything else binds as usual. When saving
// under another library name, it records that name for the game's classes.
sealed class GameClassBinder : SerializationBinder {
    const string ListPrefix = "System.Collections.Generic.List`1[[";

    static readonly Dictionary<string, Type> Classes = new Dictionary<string, Type> {
        { "Game", typeof(Game) },
        { "Businesses", typeof(Businesses) },
        { "Industry", typeof(Industry) },
        { "Business", typeof(Business) },
        { "Player", typeof(Player) },
        { "Mortgage", typeof(Mortgage) },
        { "RealEstate", typeof(RealEstate) },
        { "PropertyManagement", typeof(PropertyManagement) },
        { "AbstractClasses.Property", typeof(AbstractClasses.Property) },
        { "House", typeof(House) },
        { "Apartment", typeof(Apartment) },
    };

    readonly string library;

    public GameClassBinder(string library = null) { this.library = library; }

    public override Type BindToType(string assemblyName, string typeName) {
        return GameClass(typeName);
    }

    // The game's class (or list of one) a type name stands for; null for any other type.
    static Type GameClass(string typeName) {
        Type type;
        if (Classes.TryGetValue(typeName, out type)) {
            return type;
        }
        if (typeName.EndsWith("[]", StringComparison.Ordinal)) {
            Type element = GameClass(typeName.Substring(0, typeName.Length - 2));
            return element == null ? null : element.MakeArrayType();
        }
        if (typeName.StartsWith(ListPrefix, StringComparison.Ordinal) &&
            typeName.EndsWith("]]", StringComparison.Ordinal)) {
            // The element's assembly-qualified name: its class name up to the first comma.
            string inner = typeName.Substring(ListPrefix.Length,
                                              typeName.Length - ListPrefix.Length - 2);
            int comma = inner.IndexOf(',');
            Type element = GameClass(comma < 0 ? inner : inner.Substring(0, comma).Trim());
            return element == null ? null : typeof(List<>).MakeGenericType(element);
        }
        return null;
    }

    public override void BindToName(Type serializedType, out string assemblyName,
                                    out string typeName) {
        assemblyName = null;
        typeName = null;
        if (library == null) {
            return;
        }
        if (Classes.ContainsValue(serializedType)) {
            assemblyName = library;
            typeName = serializedType.FullName;
        } else if (serializedType.IsGenericType &&
                   serializedType.GetGenericTypeDefinition() == typeof(List<>) &&
                   Classes.ContainsValue(serializedType.GetGenericArguments()[0])) {
            typeName = ListPrefix + serializedType.GetGenericArguments()[0].FullName + ", " +
                       library + "]]";
        }
    }
}

// The canonical dump of a game; the format is described at the top of this file.
sealed class GameDump {
    sealed class ByIdentity : IEqualityComparer<object> {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }

    readonly StringBuilder text = new StringBuilder();
    readonly Dictionary<object, int> labels = new Dictionary<object, int>(new ByIdentity());
    int depth;

    public static string Of(Game game) {
        var dump = new GameDump();
        dump.Object(null, game, "Game", dump.GameMembers);
        return dump.text.ToString();
    }

    void Line(string name, string value) {
        text.Append(' ', 2 * depth);
        if (name != null) {
            text.Append(name).Append(": ");
        }
        text.Append(value).Append('\n');
    }

    static string Hex(double x) {
        return BitConverter.DoubleToInt64Bits(x).ToString("x16", CultureInfo.InvariantCulture);
    }

    static string Hex(float x) {
        return BitConverter.ToInt32(BitConverter.GetBytes(x), 0)
            .ToString("x8", CultureInfo.InvariantCulture);
    }

    static string Quote(string s) {
        if (s == null) {
            return "null";
        }
        var q = new StringBuilder("\"");
        foreach (char c in s) {
            if (c == '\\' || c == '"') {
                q.Append('\\').Append(c);
            } else if (c >= 0x20 && c <= 0x7e) {
                q.Append(c);
            } else {
                q.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
            }
        }
        return q.Append('"').ToString();
    }

    void Bool(string name, bool x) { Line(name, x ? "true" : "false"); }
    void Int(string name, long x) { Line(name, x.ToString(CultureInfo.InvariantCulture)); }
    void Double(string name, double x) { Line(name, Hex(x)); }

    // The label line of an object met for the first time; false (and nothing more to print)
    // when it is missing or was met before.
    bool Open(string name, object o, string header) {
        if (o == null) {
            Line(name, "null");
            return false;
        }
        int label;
        if (labels.TryGetValue(o, out label)) {
            Line(name, "-> #" + label.ToString(CultureInfo.InvariantCulture));
            return false;
        }
        label = labels.Count + 1;
        labels.Add(o, label);
        Line(name, "#" + label.ToString(CultureInfo.InvariantCulture) + " " + header);
        return true;
    }

    void Object<T>(string name, T o, string className, Action<T> members) where T : class {
        if (Open(name, o, className)) {
            ++depth;
            members(o);
            --depth;
        }
    }

    void List<T>(string name, List<T> list, string elementName, Action<string, T> element) {
        int count = list == null ? 0 : list.Count;
        if (Open(name, list,
                 "List<" + elementName + "> " + count.ToString(CultureInfo.InvariantCulture))) {
            ++depth;
            for (int i = 0; i < count; ++i) {
                element("[" + i.ToString(CultureInfo.InvariantCulture) + "]", list[i]);
            }
            --depth;
        }
    }

    void GameMembers(Game g) {
        Bool("initialized", g.initialized);
        Int("rngDays", g.rngDays);
        Object("businesses", g.businesses, "Businesses", BusinessesMembers);
        Int("date", g.date.Ticks);
        Double("marketCondition", g.marketCondition);
        Double("RealEstateCheckpoint", g.RealEstateCheckpoint);
        Int("difficulty", g.difficulty);
        Int("marketMaxConditionMonths", g.marketMaxConditionMonths);
        Int("numAIs", g.numAIs);
        List("AIs", g.AIs, "Player", PlayerElement);
        List("EliminatedPlayers", g.EliminatedPlayers, "Player", PlayerElement);
        List("availableHouses", g.availableHouses, "Property", PropertyElement);
        List("availableApartments", g.availableApartments, "Property", PropertyElement);
        List<string>("names", g.names, "string", (n, s) => Line(n, Quote(s)));
        List<int>("goodRNG", g.goodRNG, "int", (n, x) => Int(n, x));
        List<int>("badRNG", g.badRNG, "int", (n, x) => Int(n, x));
        Int("daysThisMonth", g.daysThisMonth);
        PlayerElement("user", g.user);
    }

    void BusinessesMembers(Businesses b) {
        Object("Automotive", b.Automotive, "Industry", IndustryMembers);
        Object("Energy", b.Energy, "Industry", IndustryMembers);
        Object("Pharmaceutical", b.Pharmaceutical, "Industry", IndustryMembers);
        Object("Retail", b.Retail, "Industry", IndustryMembers);
        Object("Technology", b.Technology, "Industry", IndustryMembers);
    }

    void IndustryMembers(Industry i) {
        Int("indexPosition", i.indexPosition);
        Double("baseValue", i.baseValue);
        Double("totalValue", i.totalValue);
        Double("fluctuation", i.fluctuation);
        List("businesses", i.businesses, "Business",
             (n, b) => Object(n, b, "Business", BusinessMembers));
    }

    void BusinessMembers(Business b) {
        Int("indexPosition", b.indexPosition);
        Bool("owned", b.owned);
        Double("percentage", b.percentage);
        Double("brandValue", b.brandValue);
        Double("marketingPercentage", b.marketingPercentage);
        Double("competitionPercentage", b.competitionPercentage);
        Double("productSalesPercentage", b.productSalesPercentage);
        Double("fluctuation", b.fluctuation);
        Double("stockPrice", b.stockPrice);
        Double("availableStocks", b.availableStocks);
        Line("name", Quote(b.name));
    }

    void PlayerElement(string name, Player p) { Object(name, p, "Player", PlayerMembers); }

    void PlayerMembers(Player p) {
        MortgageElement("loan", p.loan);
        Double("money", p.money);
        List("mortgages", p.mortgages, "Mortgage", MortgageElement);
        Object("realEstate", p.realEstate, "RealEstate", RealEstateMembers);
        if (Open("stocks", p.stocks,
                 "long[] " + (p.stocks == null ? 0 : p.stocks.Length)
                                 .ToString(CultureInfo.InvariantCulture))) {
            ++depth;
            for (int i = 0; i < p.stocks.Length; ++i) {
                Int("[" + i.ToString(CultureInfo.InvariantCulture) + "]", p.stocks[i]);
            }
            --depth;
        }
        Int("debt", p.debt);
        Line("name", Quote(p.name));
        Double("worth", p.worth);
        List<double>("worthHistorical", p.worthHistorical, "double", (n, x) => Double(n, x));
        Double("StartingMoneyPrestige", p.StartingMoneyPrestige);
        Double("LowerInterestRatePrestige", p.LowerInterestRatePrestige);
        Double("HigherDividendPrestige", p.HigherDividendPrestige);
        Double("HigherRentPrestige", p.HigherRentPrestige);
        Double("EffectiveMarketingPrestige", p.EffectiveMarketingPrestige);
        Double("EffectivePropertyManagementPrestige", p.EffectivePropertyManagementPrestige);
        Double("RealEstateAppreciationPrestige", p.RealEstateAppreciationPrestige);
        Double("LuckyPrestige", p.LuckyPrestige);
    }

    void MortgageElement(string name, Mortgage m) {
        Object(name, m, "Mortgage", x => {
            Bool("paid", x.paid);
            Double("downPayment", x.downPayment);
            Double("principle", x.principle);
            Double("interestRate", x.interestRate);
            Double("payments", x.payments);
            Double("principlePayments", x.principlePayments);
            Int("remainingMonths", x.remainingMonths);
        });
    }

    void RealEstateMembers(RealEstate r) {
        List("usersHomes", r.usersHomes, "Property", PropertyElement);
        Object("management", r.management, "PropertyManagement", m => {
            Bool("ownCompany", m.ownCompany);
            Int("officeLevel", m.officeLevel);
            Int("employees", m.employees);
            Line("efficiency", Hex(m.efficiency));
        });
    }

    void PropertyElement(string name, AbstractClasses.Property p) {
        string className = p == null ? null : p.GetType().Name;
        Object(name, p, className, x => {
            Double("managementCost", x.managementCost);
            Double("baseValue", x.baseValue);
            Double("baseIncome", x.baseIncome);
            Double("baseIncomeFactor", x.baseIncomeFactor);
            Double("actualValue", x.actualValue);
            Double("actualIncome", x.actualIncome);
            Double("valueModifier", x.valueModifier);
            MortgageElement("mortgage", x.mortgage);
            Int("iconIndex", x.iconIndex);
            var house = x as House;
            if (house != null) {
                Double("tempBaseIncome", house.tempBaseIncome);
            }
            var apartment = x as Apartment;
            if (apartment != null) {
                Int("units", apartment.units);
            }
        });
    }
}

// The sample game: a fixed graph that touches every kind of member the save holds. velmor's
// tests build the same one (support::SampleSaveGame in tests/support/GameDump.h); the two
// must stay alike value for value, and tests/interop/sample.dump holds their dump.
static class SampleGame {
    static Mortgage NewMortgage(bool paid, double downPayment, double principle,
                                double interestRate, double payments, double principlePayments,
                                long remainingMonths) {
        return new Mortgage {
            paid = paid, downPayment = downPayment, principle = principle,
            interestRate = interestRate, payments = payments,
            principlePayments = principlePayments, remainingMonths = remainingMonths,
        };
    }

    static void Fill(AbstractClasses.Property p, double managementCost, double baseValue,
                     double baseIncome, double baseIncomeFactor, double actualValue,
                     double actualIncome, double valueModifier, Mortgage mortgage,
                     int iconIndex) {
        p.managementCost = managementCost;
        p.baseValue = baseValue;
        p.baseIncome = baseIncome;
        p.baseIncomeFactor = baseIncomeFactor;
        p.actualValue = actualValue;
        p.actualIncome = actualIncome;
        p.valueModifier = valueModifier;
        p.mortgage = mortgage;
        p.iconIndex = iconIndex;
    }

    // An industry whose companies follow a simple pattern from their place in it.
    static Industry PatternIndustry(int indexPosition, double baseValue, double totalValue,
                                    double fluctuation, string[] names) {
        var industry = new Industry {
            indexPosition = indexPosition, baseValue = baseValue, totalValue = totalValue,
            fluctuation = fluctuation, businesses = new List<Business>(),
        };
        for (int k = 0; k < names.Length; ++k) {
            industry.businesses.Add(new Business {
                indexPosition = indexPosition + k,
                owned = k % 2 == 1,
                percentage = 1.0 / names.Length,
                brandValue = 10 + k * 2.5,
                marketingPercentage = 0.33,
                competitionPercentage = 0.01 * k,
                productSalesPercentage = 0.02 * k,
                fluctuation = 0.001 * (k - 2),
                stockPrice = 50 + 12.5 * k,
                availableStocks = 1e10 - 1e6 * k,
                name = names[k],
            });
        }
        return industry;
    }

    static Player NewPlayer(string name, Mortgage loan, double money, long debt, double worth) {
        return new Player {
            loan = loan, money = money, mortgages = new List<Mortgage>(),
            realEstate = new RealEstate {
                usersHomes = new List<AbstractClasses.Property>(),
                management = new PropertyManagement { efficiency = 1.0f },
            },
            stocks = new long[25], debt = debt, name = name, worth = worth,
            worthHistorical = new List<double>(),
        };
    }

    static void SetPrestige(Player p, double startingMoney, double lowerInterestRate,
                            double higherDividend, double higherRent, double effectiveMarketing,
                            double effectivePropertyManagement, double realEstateAppreciation,
                            double lucky) {
        p.StartingMoneyPrestige = startingMoney;
        p.LowerInterestRatePrestige = lowerInterestRate;
        p.HigherDividendPrestige = higherDividend;
        p.HigherRentPrestige = higherRent;
        p.EffectiveMarketingPrestige = effectiveMarketing;
        p.EffectivePropertyManagementPrestige = effectivePropertyManagement;
        p.RealEstateAppreciationPrestige = realEstateAppreciation;
        p.LuckyPrestige = lucky;
    }

    public static Game Build() {
        var game = new Game {
            initialized = true,
            rngDays = 17,
            date = new DateTime(2019, 1, 2),
            marketCondition = 0.1,
            RealEstateCheckpoint = 3,
            difficulty = 2,
            marketMaxConditionMonths = 4,
            numAIs = 3,
            daysThisMonth = 31,
        };

        var automotive = new Industry {
            indexPosition = 0, baseValue = 1.2e12, totalValue = 1.2012e12, fluctuation = 0.001,
            businesses = new List<Business>(),
        };
        automotive.businesses.Add(new Business {
            indexPosition = 0, owned = true, percentage = 0.2, brandValue = 10.5,
            marketingPercentage = 0.33, competitionPercentage = 0.1,
            productSalesPercentage = 0.05, fluctuation = -0.0125, stockPrice = 120.25,
            availableStocks = 4999999999, name = "Pluto Cars",
        });
        automotive.businesses.Add(new Business {
            indexPosition = 1, owned = false, percentage = 0.8, brandValue = 42,
            marketingPercentage = 0.25, competitionPercentage = 0.2,
            productSalesPercentage = 0.15, fluctuation = 0.003, stockPrice = 0.1,
            availableStocks = 1e10, name = "Slug Mobiles",
        });
        var energy = new Industry {
            indexPosition = 5, baseValue = 9.6e12, totalValue = 9.6e12, fluctuation = -0.004,
            businesses = new List<Business>(),
        };
        energy.businesses.Add(new Business {
            indexPosition = 5, owned = false, percentage = 1, brandValue = 0,
            marketingPercentage = 0, competitionPercentage = -0.0, productSalesPercentage = 0,
            fluctuation = 0, stockPrice = 0, availableStocks = 1e10, name = "Shill",
        });
        game.businesses = new Businesses {
            Automotive = automotive,
            Energy = energy,
            Pharmaceutical = new Industry {
                indexPosition = 10, baseValue = 5e12, totalValue = 0, fluctuation = 0,
                businesses = new List<Business>(),
            },
            Retail = PatternIndustry(15, 7e12, 7.07e12, 0.01,
                                     new[] { "Bullseye", "Best Sale", "Garage Depot" }),
            Technology = PatternIndustry(20, 2.4e13, 2.4e13, double.Epsilon,
                                         new[] { "Banana", "Elf-A-Bet", "FaceJournal",
                                                 "MacroSoft", "SandStorm-PassiveVision" }),
        };

        // The opponents' names: one with a quote and a backslash, some beyond ASCII, one
        // beyond the 16-bit characters. The opponents below carry the same string objects.
        game.names = new List<string> {
            "Ada", "Zo\u00eb", "Quinn \"Q\" \\ Back", "\u00c9mile \u65e5\u672c",
            "Rex \U0001F996",
        };
        game.goodRNG = new List<int> { 3, -14, 15, int.MaxValue, int.MinValue };
        game.badRNG = new List<int>();

        // An opponent with a loan and a house on the mortgage in its list.
        var ada = NewPlayer(game.names[0], NewMortgage(false, 0, 1000, 0.07, 10, 4, 120),
                            250000.5, 1000, 500000.25);
        var adaMortgage = NewMortgage(false, 20000, 180000, 0.0425, 885.5, 247.75, 240);
        ada.mortgages.Add(adaMortgage);
        var adaHouse = new House { tempBaseIncome = 21000 };
        Fill(adaHouse, 90, 200000, 24000, 0.12, 204000, 24480, 1.02, adaMortgage, 2);
        ada.realEstate.usersHomes.Add(adaHouse);
        ada.stocks[3] = 42;
        ada.worthHistorical.Add(250000);
        SetPrestige(ada, 1, 0, 2, 0, 0, 1, 0, 3);

        // An opponent with nothing but a settled placeholder loan and cash.
        var zoe = NewPlayer(game.names[1], NewMortgage(true, 0, 0, 0.06, 0, 0, 360), 1e6, 0,
                            1e6);
        SetPrestige(zoe, 0, 0, 0, 0, 0, 0, 0, 0);

        // An eliminated opponent: no loan at all, nothing left.
        var quinn = NewPlayer(game.names[2], null, -0.0, -1, -1234.5);
        SetPrestige(quinn, 0, 1, 0, 1, 0, 1, 0, 1);

        game.AIs = new List<Player> { ada, zoe };
        game.EliminatedPlayers = new List<Player> { quinn };

        var houseOffer = new House { tempBaseIncome = 0.1 };
        Fill(houseOffer, 120, 250000, 30000, 0.12, 262500.75, 31500.1, 1.05, null, 5);
        game.availableHouses = new List<AbstractClasses.Property> { houseOffer };
        var apartmentOffer = new Apartment { units = 40 };
        Fill(apartmentOffer, 2400, 4e6, 380000, 0.095, 3.9e6, 370500, 0.975, null, 4);
        game.availableApartments = new List<AbstractClasses.Property> { apartmentOffer };

        // The user: a loan, two mortgages each shared with the property it pays for, a
        // house with a loose mortgage no list holds, one bought outright, and an office.
        var user = NewPlayer("You", NewMortgage(false, 0, 50000, 0.045, 253.34, 65.84, 359),
                             12345.678, 320000, 1e300);
        var houseMortgage = NewMortgage(false, 30000, 270000, 0.0375, 1250.42, 406.67, 300);
        var apartmentMortgage = NewMortgage(false, 300000, 1.2e6, 0.05, 6441.86, 1441.86, 348);
        user.mortgages.Add(houseMortgage);
        user.mortgages.Add(apartmentMortgage);
        var house = new House { tempBaseIncome = 35000 };
        Fill(house, 150, 300000, 36000, 0.12, 312345.678, 37481.48, 1.04, houseMortgage, 3);
        var apartment = new Apartment { units = 12 };
        Fill(apartment, 900, 1.5e6, 150000, 0.1, 1.45e6, 145000, 0.97, apartmentMortgage, 1);
        var looseHouse = new House { tempBaseIncome = 9000 };
        Fill(looseHouse, 60, 80000, 9600, 0.12, 81000, 9720, 1.0125,
             NewMortgage(false, 8000, 72000, 0.039, 339.6, 105.6, 360), 6);
        var ownedHouse = new House { tempBaseIncome = 0 };
        Fill(ownedHouse, 100, 0.1, 0.01, 0.1, 0.1, 0.01, 1, null, 0);
        user.realEstate.usersHomes.Add(house);
        user.realEstate.usersHomes.Add(apartment);
        user.realEstate.usersHomes.Add(looseHouse);
        user.realEstate.usersHomes.Add(ownedHouse);
        user.realEstate.management = new PropertyManagement {
            ownCompany = true, officeLevel = 2, employees = 7, efficiency = 0.001f,
        };
        user.stocks[0] = 5000000000;
        user.stocks[1] = 1;
        user.stocks[7] = 123456;
        user.stocks[24] = 10000000000;  // the whole company
        user.worthHistorical.Add(100000);
        user.worthHistorical.Add(0.1);
        user.worthHistorical.Add(0.2);
        user.worthHistorical.Add(0.1 + 0.2);
        user.worthHistorical.Add(1e300);
        SetPrestige(user, 1, 2, 0, 3, 0.5, 0, 4, 7);
        game.user = user;
        return game;
    }
}

static class Program {
    static int Usage() {
        Console.Error.WriteLine("usage: VelmorSaves.exe dump FILE");
        Console.Error.WriteLine("       VelmorSaves.exe write FILE [LIBRARY]");
        Console.Error.WriteLine("       VelmorSaves.exe time FILE ROUNDS");
        return 2;
    }

    static void Print(string text) {
        var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        output.Write(text);
        output.Flush();
    }

    static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "dump") {
            Game game;
            using (var file = File.OpenRead(args[1])) {
                var formatter = new BinaryFormatter { Binder = new GameClassBinder() };
                object root;
                try {
                    root = formatter.Deserialize(file);
                } catch (Exception e) {
                    // Whatever the formatter throws at a malformed file, say what and stop.
                    Console.Error.WriteLine(args[1] + ": not a stored game: " +
                                            e.GetType().Name + ": " + e.Message);
                    return 1;
                }
                game = root as Game;
                if (game == null) {
                    Console.Error.WriteLine(args[1] + ": the stored root is a " +
                                            (root == null ? "null" : root.GetType().FullName) +
                                            ", not a Game");
                    return 1;
                }
                if (file.Position != file.Length) {
                    Console.Error.WriteLine(args[1] + ": " + (file.Length - file.Position) +
                                            " bytes after the end of the stored game");
                    return 1;
                }
            }
            Print(GameDump.Of(game));
            return 0;
        }
        if ((args.Length == 2 || args.Length == 3) && args[0] == "write") {
            Game game = SampleGame.Build();
            using (var file = File.Create(args[1])) {
                var formatter = new BinaryFormatter {
                    Binder = new GameClassBinder(args.Length == 3 ? args[2] : null),
                };
                formatter.Serialize(file, game);
            }
            Print(GameDump.Of(game));
            return 0;
        }
        if (args.Length == 3 && args[0] == "time") {
            return Time(args[1], int.Parse(args[2], CultureInfo.InvariantCulture));
        }
        return Usage();
    }

    // How long the formatter takes to read FILE and to write what it read, the mean of
    // `rounds` rounds after one round to warm up; printed in microseconds.
    static int Time(string path, int rounds) {
        byte[] bytes = File.ReadAllBytes(path);
        var formatter = new BinaryFormatter { Binder = new GameClassBinder() };
        Game game = null;
        var read = new System.Diagnostics.Stopwatch();
        var write = new System.Diagnostics.Stopwatch();
        for (int round = 0; round <= rounds; ++round) {
            if (round == 1) {
                read.Reset();
                write.Reset();
            }
            read.Start();
            game = (Game)formatter.Deserialize(new MemoryStream(bytes));
            read.Stop();
            write.Start();
            formatter.Serialize(new MemoryStream(), game);
            write.Stop();
        }
        Console.WriteLine("mono read " +
                          (read.Elapsed.TotalMilliseconds * 1000 / rounds)
                              .ToString("F0", CultureInfo.InvariantCulture) +
                          " us, write " +
                          (write.Elapsed.TotalMilliseconds * 1000 / rounds)
                              .ToString("F0", CultureInfo.InvariantCulture) +
                          " us");
        return 0;
    }
}
