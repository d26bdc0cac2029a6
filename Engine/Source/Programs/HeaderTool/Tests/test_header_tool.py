"""Bad markup must stop the build with the file, the line and the reason."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "HeaderTool.py")


def run_tool(header_text):
    with tempfile.TemporaryDirectory() as root:
        public = os.path.join(root, "Public")
        os.makedirs(public)
        header = os.path.join(public, "Bad.h")
        with open(header, "w") as f:
            f.write(textwrap.dedent(header_text))
        result = subprocess.run([sys.executable, TOOL, "--module", "Test", "--package", "/Script/Test", "--out",
                                 os.path.join(root, "out"), header], capture_output=True, text=True)
        return result, header


class HeaderToolErrors(unittest.TestCase):
    def expect_error(self, text, line, reason):
        result, header = run_tool(text)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn(f"{header}:{line}: error:", result.stderr)
        self.assertIn(reason, result.stderr)

    def test_unknown_property_specifier(self):
        self.expect_error("""\
            UCLASS()
            class UThing : public UObject
            {
            	GENERATED_BODY()
            	UPROPERTY(EditSometimes)
            	float Value;
            };
            """, 5, "unknown property specifier 'editsometimes'")

    def test_type_that_cannot_be_reflected(self):
        self.expect_error("""\
            UCLASS()
            class UThing : public UObject
            {
            	GENERATED_BODY()
            	UPROPERTY()
            	std::vector<int> Values;
            };
            """, 6, "cannot be reflected")

    def test_missing_generated_body(self):
        self.expect_error("""\
            USTRUCT()
            struct FThing
            {
            	UPROPERTY()
            	float Value;
            };
            """, 2, "has no GENERATED_BODY()")

    def test_class_without_reflected_base(self):
        self.expect_error("""\
            UCLASS()
            class UThing
            {
            	GENERATED_BODY()
            };
            """, 2, "must derive from a reflected class")

    def test_good_header_generates_its_files(self):
        result, _ = run_tool("""\
            UCLASS()
            class UThing : public UObject
            {
            	GENERATED_BODY()
            public:
            	UPROPERTY(EditAnywhere)
            	bool bFlag;
            	UFUNCTION(BlueprintCallable)
            	int32 Twice(int32 Value) const;
            };
            """)
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
