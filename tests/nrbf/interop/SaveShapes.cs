// Classes shaped like the game's saved classes, serialized by the core library's binary
// formatter: the bytes an independent implementation of the format writes for them.
//
//   mcs SaveShapes.cs -out:SaveShapes.exe
//   mono SaveShapes.exe write DIR            writes DIR/<shape>.bin for every shape
//   mono SaveShapes.exe reserialize IN OUT   reads IN (as our writer wrote it) and writes
//                                            it again to OUT
//
// The assembly must be named SaveShapes: the files name it as the classes' library.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class Mortgage {
    public double principal;
    public double rate;
    public DateTime start;
}

namespace AbstractClasses {
[Serializable]
public abstract class Property {
    public double value;
    public Mortgage mortgage;
    private double managementCost = 12.5;
    protected int rooms = 3;
    public double Cost() { return managementCost; }
}
}

[Serializable]
public class House : AbstractClasses.Property {
    public double tempBaseIncome;
}

[Serializable]
public class Apartment : AbstractClasses.Property {
    public int units;
}

[Serializable]
public class Player {
    public string name;
    public double money;
    public long shares;
    public float luck;
    public bool isUser;
    public List<AbstractClasses.Property> properties = new List<AbstractClasses.Property>();
    public List<Mortgage> mortgages = new List<Mortgage>();
    public Player rival;
}

[Serializable]
public class Game {
    public List<Player> players = new List<Player>();
    public List<double> prices = new List<double>();
    public List<int> counts = new List<int>();
    public List<string> names = new List<string>();
    public List<List<double>> history = new List<List<double>>();
    public string difficulty;
    public DateTime started;
    public Game self;
    public Player noPlayer;
    public object[] things;
}

public static class SaveShapes {
    static Game MakeGame() {
        var game = new Game();
        game.difficulty = "Normal";
        game.started = new DateTime(2019, 1, 2);
        game.self = game;
        var shared = new Mortgage { principal = 250000, rate = 0.045, start = game.started };
        var ann = new Player { name = "Ann", money = 1500.25, shares = 1L << 40, luck = 0.3333f,
                               isUser = true };
        var bob = new Player { name = "Bob", money = -20 };
        ann.rival = bob;
        bob.rival = ann;
        ann.properties.Add(new House { value = 300000, mortgage = shared, tempBaseIncome = 900 });
        ann.properties.Add(new Apartment { value = 1.5e6, units = 12 });
        ann.mortgages.Add(shared);
        game.players.Add(ann);
        game.players.Add(bob);
        for (int i = 0; i < 5; ++i) {
            game.prices.Add(10 + i * 0.25);
        }
        game.counts.Add(7);
        game.names.Add("Normal");  // the same string object as the difficulty
        game.names.Add(null);
        game.history.Add(new List<double> { 1, 2 });
        game.history.Add(new List<double>());
        game.things = new object[300];
        game.things[0] = 5;
        game.things[1] = "loose";
        game.things[4] = ann;
        game.things[299] = shared;
        return game;
    }

    static void Save(object graph, string path) {
        using (var stream = File.Create(path)) {
            new BinaryFormatter().Serialize(stream, graph);
        }
    }

    static object Load(string path) {
        using (var stream = File.OpenRead(path)) {
            return new BinaryFormatter().Deserialize(stream);
        }
    }

    public static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write") {
            Save(MakeGame(), Path.Combine(args[1], "game.bin"));
            var list = new List<Player> { new Player { name = "Cy" } };
            Save(list, Path.Combine(args[1], "players.bin"));
            Save(new int[][] { new int[] { 1, 2 }, null }, Path.Combine(args[1], "jagged.bin"));
            return 0;
        }
        if (args.Length == 3 && args[0] == "reserialize") {
            Save(Load(args[1]), args[2]);
            return 0;
        }
        Console.Error.WriteLine("usage: SaveShapes.exe write DIR | reserialize IN OUT");
        return 2;
    }
}
