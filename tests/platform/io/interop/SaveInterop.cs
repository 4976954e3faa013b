// Reads and writes the two save records with the .NET runtime's own binary formatter, so the tests
// can check that our writer's files are what .NET reads and that .NET's files are what we read.
//
// Built by the interop tests as "Assembly-CSharp.exe": its assembly then carries the library name
// our writer puts in the saves by default, and the formatter resolves the record classes without
// a custom binder.
//
//   SaveInterop read FILE          prints the record's values, one "name=value" line each
//   SaveInterop write-player FILE  writes the sample player record
//   SaveInterop write-game FILE    writes the sample resume record
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class DataSave
{
    public int Money;
    public float ELO;
    public int GameToRank;
    public bool[] OwnedCars;
    public List<bool[]> OwnedAdd;
    public List<bool[]> OwnedColors;
    public int currentCar;
    public int currentArena;
    public string currentGameMode;
    public int Control;
    public int HighScoreRounds;
    public int HighScoreSeconds;
    public List<bool[]> actives;
    public List<float[]> activeColors;
    public string username;
    public bool logged;
    public bool[] OwnedLevels;
    public bool tutorial;
    public bool wiki;
}

[Serializable]
public class GameDataSave
{
    public int currentArena;
    public int currentRound;
    public int currentContatore;
    public float timer;
}

public static class SaveInterop
{
    static string Bits(bool[] a)
    {
        if (a == null) return "null";
        var sb = new StringBuilder();
        foreach (bool b in a) sb.Append(b ? '1' : '0');
        return sb.ToString();
    }

    static string Floats(float[] a)
    {
        if (a == null) return "null";
        var parts = new List<string>();
        foreach (float f in a) parts.Add(f.ToString(CultureInfo.InvariantCulture));
        return "(" + string.Join(" ", parts) + ")";
    }

    static string BitsList(List<bool[]> l)
    {
        if (l == null) return "null";
        var parts = new List<string>();
        foreach (bool[] a in l) parts.Add(Bits(a));
        return "[" + string.Join(",", parts) + "]";
    }

    static string FloatsList(List<float[]> l)
    {
        if (l == null) return "null";
        var parts = new List<string>();
        foreach (float[] a in l) parts.Add(Floats(a));
        return "[" + string.Join(",", parts) + "]";
    }

    static string F(float f) { return f.ToString(CultureInfo.InvariantCulture); }

    static void Print(TextWriter o, object record)
    {
        var d = record as DataSave;
        if (d != null)
        {
            o.Write("type=DataSave\n");
            o.Write("Money=" + d.Money + "\n");
            o.Write("ELO=" + F(d.ELO) + "\n");
            o.Write("GameToRank=" + d.GameToRank + "\n");
            o.Write("OwnedCars=" + Bits(d.OwnedCars) + "\n");
            o.Write("OwnedAdd=" + BitsList(d.OwnedAdd) + "\n");
            o.Write("OwnedColors=" + BitsList(d.OwnedColors) + "\n");
            o.Write("currentCar=" + d.currentCar + "\n");
            o.Write("currentArena=" + d.currentArena + "\n");
            o.Write("currentGameMode=" + d.currentGameMode + "\n");
            o.Write("Control=" + d.Control + "\n");
            o.Write("HighScoreRounds=" + d.HighScoreRounds + "\n");
            o.Write("HighScoreSeconds=" + d.HighScoreSeconds + "\n");
            o.Write("actives=" + BitsList(d.actives) + "\n");
            o.Write("activeColors=" + FloatsList(d.activeColors) + "\n");
            o.Write("username=" + d.username + "\n");
            o.Write("logged=" + d.logged + "\n");
            o.Write("OwnedLevels=" + Bits(d.OwnedLevels) + "\n");
            o.Write("tutorial=" + d.tutorial + "\n");
            o.Write("wiki=" + d.wiki + "\n");
            return;
        }
        var g = record as GameDataSave;
        if (g != null)
        {
            o.Write("type=GameDataSave\n");
            o.Write("currentArena=" + g.currentArena + "\n");
            o.Write("currentRound=" + g.currentRound + "\n");
            o.Write("currentContatore=" + g.currentContatore + "\n");
            o.Write("timer=" + F(g.timer) + "\n");
            return;
        }
        o.Write("type=" + (record == null ? "null" : record.GetType().FullName) + "\n");
    }

    // The values of the reference sample files; lists built with initialisers as a game would.
    static DataSave SamplePlayer()
    {
        var d = new DataSave();
        d.Money = 1234;
        d.ELO = 1012.5f;
        d.GameToRank = 3;
        d.OwnedCars = new bool[] { true, false, true };
        d.OwnedAdd = new List<bool[]> { new bool[] { true, false }, new bool[] { false }, new bool[0] };
        d.OwnedColors = new List<bool[]> {
            new bool[] { true, false, false, true }, new bool[] { true, false, false, false },
            new bool[] { true, true, true, true } };
        d.currentCar = 2;
        d.currentArena = 1;
        d.currentGameMode = "DeathMatch";
        d.Control = 4;
        d.HighScoreRounds = 17;
        d.HighScoreSeconds = 905;
        d.actives = new List<bool[]> { new bool[] { true, false }, new bool[] { false }, new bool[0] };
        d.activeColors = new List<float[]> {
            new float[] { 1f, 0f, 0f, 1f }, new float[] { 0.25f, 0.5f, 0.75f, 1f },
            new float[] { 0f, 0f, 0f, 1f } };
        d.username = "racer1";
        d.logged = true;
        d.OwnedLevels = new bool[] { true, false, false, true };
        d.tutorial = false;
        d.wiki = true;
        return d;
    }

    static GameDataSave SampleGame()
    {
        var g = new GameDataSave();
        g.currentArena = 2;
        g.currentRound = 7;
        g.currentContatore = 6;
        g.timer = 321.75f;
        return g;
    }

    public static int Main(string[] args)
    {
        if (args.Length != 2)
        {
            Console.Error.WriteLine("usage: SaveInterop read|write-player|write-game FILE");
            return 2;
        }
        var formatter = new BinaryFormatter();
        try
        {
            if (args[0] == "read")
            {
                object record;
                using (var stream = File.OpenRead(args[1])) record = formatter.Deserialize(stream);
                Print(Console.Out, record);
                return 0;
            }
            object sample = null;
            if (args[0] == "write-player") sample = SamplePlayer();
            else if (args[0] == "write-game") sample = SampleGame();
            else
            {
                Console.Error.WriteLine("unknown command " + args[0]);
                return 2;
            }
            using (var stream = File.Create(args[1])) formatter.Serialize(stream, sample);
            return 0;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.GetType().FullName + ": " + e.Message);
            return 1;
        }
    }
}
